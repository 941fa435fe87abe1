// The area result panel "Площадь": six read-only rows (мм2, см2, м2, км2,
// а, га), each the value in mm2 divided by a number. Edge: Inputs[0] takes
// the value in mm2, Inputs[1] raises the panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::area {

class ResultsPanel : public ResultPanelScheme {
 public:
  ResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::area
