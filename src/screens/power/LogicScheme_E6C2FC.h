// The power save scheme: the typed value in "savedate4" and the unit's
// position in "savt4" of "save.ft". Edge: Inputs[0] loads both (index
// first), Inputs[1] saves the index, Inputs[2] the value; Outputs[0] the
// index read (Integer), Outputs[1] the value text read (String).
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;

class LogicScheme_E6C2FC : public InnerScheme {
 public:
  LogicScheme_E6C2FC(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv
