// The pressure input panel: value field, unit list, the hidden list of
// factors to bar and the multiplier that turns the typed value into bar.
// Edge: Inputs[0] raises the panel, Inputs[1] restores the saved unit and
// value and then raises the panel; Outputs[0] and then Outputs[1] carry the
// bar value (Real) after every computation.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElComboBox;
class ElEdit;
class ElGroupBox;

}  // namespace kv

namespace kv::pressure {

class InputPanel : public InnerScheme {
 public:
  InputPanel(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
};

}  // namespace kv::pressure
