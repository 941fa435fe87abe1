// ElArrayReader: reads one item of an array by position and signals it.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElArrayReader : public Element {
 public:
  // Action: h := the array of List; p := Position (default
  // PositionDefault; unlinked without a default, the incoming value). When
  // the item at p exists, the record becomes it and goes on to onFetch
  // after this call. No array or no item: nothing is signalled.
  void doFetch(TData& data, uint16_t index);

  const TData& LastItem() const { return item_; }

  TData PositionDefault;  // NULL: no default

  Link List;      // data point: an Array value
  Link Position;  // data point
  Link onFetch;   // event: the item

 private:
  TData item_;  // the last item read
};

}  // namespace kv
