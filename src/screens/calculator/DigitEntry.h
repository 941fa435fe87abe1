// The calculator's digit entry: appends a digit or the point to the display
// value, or replaces a display value equal to zero by the digit. Edge:
// Inputs[0] a digit number (9 - d), Inputs[1] a text to append; Outputs[0]
// the new display value; Sources[0] the current display value.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::calculator {

class DigitEntry : public InnerScheme {
 public:
  DigitEntry(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::calculator
