// The left power result panel "Мощность": six read-only rows (кал/сек,
// кал/мин, ккал/сек, ккал/мин, Гкал/час, Вт), each the кал/сек value times a
// number. Edge: Inputs[0] takes the кал/сек value, Inputs[1] raises the
// panel.
#pragma once

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

}  // namespace kv

namespace kv::power {

class LeftResultsPanel : public ResultPanelScheme {
 public:
  LeftResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);
};

}  // namespace kv::power
