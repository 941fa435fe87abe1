// The temperature result panel "Температура": five read-only rows showing a
// Celsius value in five scales, each rounded to 0.01. Edge: Inputs[0] takes
// the Celsius value, Inputs[1] raises the panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::temperature {

class ResultsPanel : public ResultPanelScheme {
 public:
  ResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::temperature
