// The temperature save scheme: the typed value in "savedate1" and the unit's
// position in "savt1" of "save.ft". Edge: Inputs[0] loads both (index
// first), Inputs[1] saves the index, Inputs[2] the value; Outputs[0] the
// index read, Outputs[1] the value text read.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::temperature {

class SavedInput : public InnerScheme {
 public:
  SavedInput(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::temperature
