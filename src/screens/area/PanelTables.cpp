// The tables of the area panels.
#include "screens/ScreenPanels.h"

#include <iterator>

#include "runtime/Cp1251.h"
#include "screens/SavedInput.h"

namespace kv::area {

namespace {

// Factors to square millimetres. The fourth name ends with a space.
constexpr InputUnit kUnits[] = {
    {"квадратный миллиметр"_cp, "1"},
    {"квадратный сантиметр"_cp, "100"},
    {"квадратный метр"_cp, "1000000"},
    {"квадратный километр "_cp, "1000000000000"},
    {"ар (сотка)"_cp, "100000000"},
    {"гектар"_cp, "10000000000"},
};

// Top to bottom, which is also the order the value reaches them. The "мм2"
// row shows the value as received; the "га" label stands level with its
// field.
constexpr FactorRow kRows[] = {
    {"мм2"_cp, 20, 150, 25, 26, AsReceived(), 0},
    {"см2"_cp, 50, 150, 55, 24, DividedBy(100), 1},
    {"м2"_cp, 80, 150, 85, 18, DividedBy(1000000), 2},
    {"км2"_cp, 110, 150, 115, 24, DividedBy(1000000000000), 3},
    {"а"_cp, 140, 150, 145, 10, DividedBy(100000000), 4},
    {"га"_cp, 170, 150, 170, 15, DividedBy(10000000000), 5},
};

// Where the unit and the value are kept in "save.ft"; the unit store is
// created first.
constexpr SavedSections kSaved = {"savt3", "savedate3", false, std::size(kUnits)};

}  // namespace

// The typed value is saved first, then the factor is reselected, the unit
// saved and the product sent. Restoring the unit computes nothing (restoring
// the value does), and the restore raises nothing.
const FactorInputPlan kInputPanel = {kUnits, &CreateFrom<SavedInput, kSaved>, 20, true, false};

std::string UnitItems() { return UnitNames(kUnits); }

const FactorPanelPlan kResultsPanel = {"Площадь"_cp, 13, 89, 211, 200, kRows};

}  // namespace kv::area
