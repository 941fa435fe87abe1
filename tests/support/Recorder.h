// A test element that keeps every record signalled to it.
#pragma once

#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv::test {

struct Recorder : Element {
  // Keeps a copy without chain or pending mark.
  void Take(TData& data, uint16_t) {
    TData copy;
    CopyCleared(copy, data);
    copy.kind &= static_cast<uint8_t>(~PendingMark);
    values.push_back(copy);
  }
  Link Point() { return kv::Point<&Recorder::Take>(this); }

  std::vector<TData> values;
};

}  // namespace kv::test
