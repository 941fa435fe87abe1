// The temperature input panel: value field, unit list, the hidden formula
// list and the formula element that turns the typed value into degrees
// Celsius. Edge: Inputs[0] raises the panel, Inputs[1] restores the saved
// unit and value; Outputs[0] carries the Celsius value (Real).
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElFormula;
class ElHub;
class ElListBox;
class ElSender;

}  // namespace kv

namespace kv::temperature {

class InputPanel : public InputPanelScheme {
 public:
  InputPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::temperature
