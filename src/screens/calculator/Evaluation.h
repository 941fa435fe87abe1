// The calculator's evaluation: picks the formula of the chosen operation and
// evaluates it. Edge: Inputs[0] evaluate; Outputs[0] the result (Real);
// Sources[0] the operation number, [1] the first operand text, [2] the
// display value.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::calculator {

class Evaluation : public InnerScheme {
 public:
  Evaluation(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::calculator
