// ElRouter: sends a value to the output chosen by a number.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElRouter : public Element {
 public:
  // Sets the length of Outputs; the scheme then links each slot.
  void SetOutputCount(int count);

  // Action: i := Selector (no default), then v := Source (default
  // Constant); the record becomes v and goes on to Outputs[i] after this
  // call. A selector outside 0 .. OutputCount - 1 signals nothing.
  // With both points unlinked a chain (number, value) routes the value.
  void doRoute(TData& data, uint16_t index);

  TData Constant;  // default of Source; NULL unless set

  Link Selector;              // data point
  Link Source;                // data point
  std::vector<Link> Outputs;  // event points
};

}  // namespace kv
