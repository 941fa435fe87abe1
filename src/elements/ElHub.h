// ElHub: fans one signal out to its outputs, one after the other. The order
// of the outputs is the order in which things happen on screen.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElHub : public Element {
 public:
  // Sets the length of Outputs (0 to 255); the scheme then links each slot.
  void SetOutputCount(int count);

  // Action (every input of the hub): each output in turn receives its own
  // copy of the record as it came in, chain included; output i's whole
  // chain runs before output i + 1. The record itself is not changed.
  void doSpread(TData& data, uint16_t index);

  std::vector<Link> Outputs;  // event points
};

}  // namespace kv
