// ElNumberer.
#include "elements/ElNumberer.h"

namespace kv {

void ElNumberer::Inputs(TData& data, uint16_t index) {
  // The chain behind the record belongs to the sender and is gone after
  // this signal, so only the value itself is kept.
  CopyCleared(last_, data);
  DeferInteger(data, onNumber, index);
}

}  // namespace kv
