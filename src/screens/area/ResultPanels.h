// The area result panel "Площадь": six read-only rows (мм2, см2, м2, км2,
// а, га), each the value in mm2 divided by a number.
#pragma once

#include "screens/FactorPanel.h"

namespace kv::area {

extern const FactorPanelPlan kResultsPanel;

}  // namespace kv::area
