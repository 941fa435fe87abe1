// The pressure result panels, each six rows of the bar value times a factor
// kept as text: "Единицы СИ" (бар, мбар, мкбар, Па, кПа, МПа) at the right,
// "Инженерные единицы" (мм.рт.ст., ммВС, мВС, кг/мм2, кг/см2, атм) at the
// left.
#pragma once

#include "screens/FactorPanel.h"

namespace kv::pressure {

extern const FactorPanelPlan kSiUnitsPanel;
extern const FactorPanelPlan kEngineeringUnitsPanel;

}  // namespace kv::pressure
