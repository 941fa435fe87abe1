// The pressure result panel "Инженерные единицы": six read-only rows
// (мм.рт.ст., ммВС, мВС, кг/мм2, кг/см2, атм), each the bar value times a
// factor kept as text. Edge: Inputs[0] takes the bar value, Inputs[1]
// raises the panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::pressure {

class EngineeringUnitsPanel : public ResultPanelScheme {
 public:
  EngineeringUnitsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::pressure
