// The calculator's digit entry: appends a digit or the point to the display
// value, or replaces a display value equal to zero by the digit. Edge:
// Inputs[0] a digit number (9 - d), Inputs[1] a text to append; Outputs[0]
// the new display value; Sources[0] the current display value.
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;

class LogicScheme_1441C64 : public InnerScheme {
 public:
  LogicScheme_1441C64(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv
