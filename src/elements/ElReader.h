// ElReader: a value point that forwards every read to its Source.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElReader : public Element {
 public:
  // Value point (every output): the value of Source, or Break when Source
  // is unlinked, so the final reader falls back to its own default.
  void Fetch(TData& data, uint16_t index);

  Link Source;  // data point
};

}  // namespace kv
