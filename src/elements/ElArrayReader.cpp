// ElArrayReader.
#include "elements/ElArrayReader.h"

namespace kv {

void ElArrayReader::doFetch(TData& data, uint16_t) {
  ArrayHandle* array = PullArray(List);
  if (array == nullptr) return;
  TData position;
  PullValue(data, Position, &PositionDefault, position);
  TData item;
  // The position is pulled only once an array exists; a missing item leaves item_ and the record
  // unchanged.
  if (!array->get(array->owner, position, item)) return;
  CopyCleared(item_, item);
  CopyCleared(data, item_);
  Defer(data, onFetch);
}

}  // namespace kv
