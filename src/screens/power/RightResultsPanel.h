// The right power result panel "Мощность": six read-only rows (кВт, МВт,
// Дж/сек, Дж/мин, Дж/час, кДж/час), each the кал/сек value times a number.
// Edge: Inputs[0] takes the кал/сек value, Inputs[1] raises the panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::power {

class RightResultsPanel : public ResultPanelScheme {
 public:
  RightResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::power
