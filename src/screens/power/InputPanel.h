// The power input panel: value field, unit list, the hidden list of factors
// to кал/сек (the resource "Str1") and the multiplier that turns the typed
// value into кал/сек. Edge: Inputs[0] raises the panel, Inputs[1] restores
// the saved unit and value; Outputs[0] and then Outputs[1] carry the value
// in кал/сек (Real) after every computation.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::power {

class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::power
