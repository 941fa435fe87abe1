// The power result panels "Мощность", each six rows of the кал/сек value
// times a number: at the left кал/сек, кал/мин, ккал/сек, ккал/мин,
// Гкал/час, Вт; at the right кВт, МВт, Дж/сек, Дж/мин, Дж/час, кДж/час.
#pragma once

#include "screens/FactorPanel.h"

namespace kv::power {

extern const FactorPanelPlan kLeftResultsPanel;
extern const FactorPanelPlan kRightResultsPanel;

}  // namespace kv::power
