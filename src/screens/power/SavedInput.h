// The power save scheme: the typed value in "savedate4" and the unit's
// position in "savt4" of "save.ft". Edge: Inputs[0] loads both (index
// first), Inputs[1] saves the index, Inputs[2] the value; Outputs[0] the
// index read (Integer), Outputs[1] the value text read (String).
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::power {

class SavedInput : public InnerScheme {
 public:
  SavedInput(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::power
