// The calculator panel's two non-visual schemes.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::calculator {

// Digit entry: appends a digit or the point to the display value, or
// replaces a display value equal to zero by the digit. Edge: Inputs[0] a
// digit number (9 - d), Inputs[1] a text to append; Outputs[0] the new
// display value; Sources[0] the current display value.
class DigitEntry : public InnerScheme {
 public:
  DigitEntry(ElContainer* container, ElControl* parent, Scheme* owner);
};

// Evaluation: picks the formula of the chosen operation and evaluates it.
// Edge: Inputs[0] evaluate; Outputs[0] the result (Real); Sources[0] the
// operation number, [1] the first operand text, [2] the display value.
class Evaluation : public InnerScheme {
 public:
  Evaluation(ElContainer* container, ElControl* parent, Scheme* owner);
};

}  // namespace kv::calculator
