// The area input panel: value field, unit list, the hidden list of factors
// to square millimetres and the multiplier that turns the typed value into
// square millimetres. Edge: Inputs[0] raises the panel, Inputs[1] restores
// the saved unit and value (without raising); Outputs[0] and then
// Outputs[1] carry the value in mm2 (Real) after every computation.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::area {

class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::area
