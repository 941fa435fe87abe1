// A test element that records every value signalled to it.
#pragma once

#include <vector>

#include "runtime/Core.h"

namespace kv::test {

struct Recorder {
  void Take(TData& data, uint16_t) {
    TData copy;
    CopyCleared(copy, data);
    values.push_back(copy);
  }
  Link Point() { return kv::Point<&Recorder::Take>(this); }

  std::vector<TData> values;
};

}  // namespace kv::test
