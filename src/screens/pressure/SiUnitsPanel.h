// The pressure result panel "Единицы СИ": six read-only rows (бар, мбар,
// мкбар, Па, кПа, МПа), each the bar value times a factor kept as text.
// Edge: Inputs[0] takes the bar value, Inputs[1] raises the panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::pressure {

class SiUnitsPanel : public ResultPanelScheme {
 public:
  SiUnitsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::pressure
