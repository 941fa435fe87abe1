// The tables of the pressure panels.
#include "screens/ScreenPanels.h"

#include <iterator>

#include "runtime/Cp1251.h"
#include "screens/SavedInput.h"

namespace kv::pressure {

namespace {

constexpr const auto& kUnit = catalog::kPressureUnits;

// Factors to bar; those of units 6 to 11 are the reciprocals of the result
// factors, written out to 15 significant digits.
constexpr auto kUnits = InputUnits(kUnit);

// Top to bottom. The "бар" row shows the bar value itself; МПа is reached
// before кПа.
constexpr FactorRow kSiRows[] = {
    {kUnit[0].rowLabel, 20, 150, 25, 22, AsReceived(), 0, 0},
    {kUnit[1].rowLabel, 51, 150, 55, 30, TimesMemory(kUnit[1].table.out), 1, 1},
    {kUnit[2].rowLabel, 80, 150, 85, 36, TimesMemory(kUnit[2].table.out), 2, 2},
    {kUnit[3].rowLabel, 110, 150, 115, 18, TimesMemory(kUnit[3].table.out), 3, 3},
    {kUnit[4].rowLabel, 140, 150, 145, 24, TimesMemory(kUnit[4].table.out), 5, 4},
    {kUnit[5].rowLabel, 170, 150, 175, 27, TimesMemory(kUnit[5].table.out), 4, 5},
};

// Top to bottom, which is also the order the bar value reaches them; the
// last three factors are kept by never-visible edit fields.
constexpr FactorRow kEngineeringRows[] = {
    {kUnit[6].rowLabel, 20, 144, 25, 61, TimesMemory(kUnit[6].table.out), 0, 6},
    {kUnit[7].rowLabel, 50, 144, 55, 44, TimesMemory(kUnit[7].table.out), 1, 7},
    {kUnit[8].rowLabel, 80, 144, 85, 46, TimesMemory(kUnit[8].table.out), 2, 8},
    {kUnit[9].rowLabel, 110, 144, 115, 52, TimesHiddenField(kUnit[9].table.out, 305), 3, 9},
    {kUnit[10].rowLabel, 140, 144, 145, 50, TimesHiddenField(kUnit[10].table.out, 365), 4,
     10},
    {kUnit[11].rowLabel, 170, 144, 175, 43, TimesHiddenField(kUnit[11].table.out, 325), 5,
     11},
};

// Where the unit and the value are kept in "save.ft"; the unit store is
// created first.
constexpr SavedSections kSaved = {"savt", "savedate", false, std::size(kUnits)};

}  // namespace

// Every change of value or unit reselects the factor, saves the unit, then
// multiplies; the typed value is saved after. Restoring the unit
// recomputes, and the restore ends by raising the panel.
const FactorInputPlan kInputPanel = {kUnits, &CreateFrom<SavedInput, kSaved>, 19, false, true};

std::string UnitItems() { return UnitNames(kUnits); }

const FactorPanelPlan kSiUnitsPanel = {"Единицы СИ"_cp, 228, 89, 220, 200, kSiRows,
                                       &catalog::kPressure};
const FactorPanelPlan kEngineeringUnitsPanel = {"Инженерные единицы"_cp, 13, 89, 211, 200,
                                                kEngineeringRows, &catalog::kPressure};

}  // namespace kv::pressure
