// The pressure input panel: value field, unit list, the hidden list of
// factors to bar and the multiplier that turns the typed value into bar.
// Edge: Inputs[0] raises the panel, Inputs[1] restores the saved unit and
// value and then raises the panel; Outputs[0] and then Outputs[1] carry the
// bar value (Real) after every computation.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::pressure {

class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::pressure
