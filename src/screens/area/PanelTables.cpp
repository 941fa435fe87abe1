// The tables of the area panels.
#include "screens/ScreenPanels.h"

#include <iterator>

#include "runtime/Cp1251.h"
#include "screens/SavedInput.h"

namespace kv::area {

namespace {

constexpr const auto& kUnit = catalog::kAreaUnits;

// Factors to square millimetres. The fourth name ends with a space.
constexpr auto kUnits = InputUnits(kUnit);

// A row's divisor, the number its table writes.
constexpr RowFactor DividedByTable(const CatalogUnit& unit) {
  return DividedBy(DecimalNumber(unit.table.out));
}

// Top to bottom, which is also the order the value reaches them. The "мм2"
// row shows the value as received; the "га" label stands level with its
// field.
constexpr FactorRow kRows[] = {
    {kUnit[0].rowLabel, 20, 150, 25, 26, AsReceived(), 0, 0},
    {kUnit[1].rowLabel, 50, 150, 55, 24, DividedByTable(kUnit[1]), 1, 1},
    {kUnit[2].rowLabel, 80, 150, 85, 18, DividedByTable(kUnit[2]), 2, 2},
    {kUnit[3].rowLabel, 110, 150, 115, 24, DividedByTable(kUnit[3]), 3, 3},
    {kUnit[4].rowLabel, 140, 150, 145, 10, DividedByTable(kUnit[4]), 4, 4},
    {kUnit[5].rowLabel, 170, 150, 170, 15, DividedByTable(kUnit[5]), 5, 5},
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

const FactorPanelPlan kResultsPanel = {catalog::kArea.caption, 13, 89, 211, 200, kRows,
                                       &catalog::kArea};

}  // namespace kv::area
