// The tables of the pressure panels.
#include "screens/ScreenPanels.h"

#include <iterator>

#include "runtime/Cp1251.h"
#include "screens/SavedInput.h"

namespace kv::pressure {

namespace {

// Factors to bar; those of units 6 to 11 are the reciprocals of the result
// factors, written out to 15 significant digits.
constexpr InputUnit kUnits[] = {
    {"бар"_cp, "1"},
    {"мбар"_cp, "0.001"},
    {"мкбар"_cp, "0.000001"},
    {"Па"_cp, "0.00001"},
    {"кПа"_cp, "0.01"},
    {"МПа"_cp, "10"},
    {"мм.рт.ст."_cp, "0.00133321956526376"},
    {"ммВС"_cp, "0.0000980661358019849"},
    {"мВС"_cp, "0.0980661358019849"},
    {"кг/мм2"_cp, "98.0661358019849"},
    {"кг/см2"_cp, "0.980661358019849"},
    {"атм"_cp, "1.01325027383089"},
};

// Top to bottom. The "бар" row shows the bar value itself; МПа is reached
// before кПа.
constexpr FactorRow kSiRows[] = {
    {"бар"_cp, 20, 150, 25, 22, AsReceived(), 0},
    {"мбар"_cp, 51, 150, 55, 30, TimesMemory("1000"), 1},
    {"мкбар"_cp, 80, 150, 85, 36, TimesMemory("1000000"), 2},
    {"Па"_cp, 110, 150, 115, 18, TimesMemory("100000"), 3},
    {"кПа"_cp, 140, 150, 145, 24, TimesMemory("100"), 5},
    {"МПа"_cp, 170, 150, 175, 27, TimesMemory("0.1"), 4},
};

// Top to bottom, which is also the order the bar value reaches them; the
// last three factors are kept by never-visible edit fields.
constexpr FactorRow kEngineeringRows[] = {
    {"мм.рт.ст."_cp, 20, 144, 25, 61, TimesMemory("750.064"), 0},
    {"ммВС"_cp, 50, 144, 55, 44, TimesMemory("10197.2"), 1},
    {"мВС"_cp, 80, 144, 85, 46, TimesMemory("10.1972"), 2},
    {"кг/мм2"_cp, 110, 144, 115, 52, TimesHiddenField("0.0101972", 305), 3},
    {"кг/см2"_cp, 140, 144, 145, 50, TimesHiddenField("1.01972", 365), 4},
    {"атм"_cp, 170, 144, 175, 43, TimesHiddenField("0.986923", 325), 5},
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

const FactorPanelPlan kSiUnitsPanel = {"Единицы СИ"_cp, 228, 89, 220, 200, kSiRows};
const FactorPanelPlan kEngineeringUnitsPanel = {"Инженерные единицы"_cp, 13, 89, 211, 200,
                                                kEngineeringRows};

}  // namespace kv::pressure
