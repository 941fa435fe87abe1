// The pressure save scheme: the unit's position in "savt" and the typed
// value in "savedate" of "save.ft". Edge: Inputs[0] loads both (index
// first), Inputs[1] saves the index, Inputs[2] the value; Outputs[0] the
// index read (Integer), Outputs[1] the value text read (String).
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::pressure {

class SavedInput : public InnerScheme {
 public:
  SavedInput(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::pressure
