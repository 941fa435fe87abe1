// The rows of the power result panels.
#include "screens/ScreenPanels.h"

#include "screens/UnitCatalog.h"

namespace kv::power {

namespace {

constexpr std::string_view kCaption = catalog::kPower.caption;
constexpr const auto& kUnit = catalog::kPowerUnits;

// A row's factor, the number its table writes.
constexpr RowFactor TimesTable(const CatalogUnit& unit) {
  return Times(DecimalNumber(unit.table.out));
}

// Top to bottom, which is also the order the value reaches them. The
// "кал/сек" row goes through its multiplier too, with the factor 1.
constexpr FactorRow kLeftRows[] = {
    {kUnit[0].rowLabel, 20, 140, 20, 45, TimesTable(kUnit[0]), 0, 0},
    {kUnit[1].rowLabel, 50, 141, 55, 47, TimesTable(kUnit[1]), 1, 1},
    {kUnit[2].rowLabel, 80, 141, 85, 51, TimesTable(kUnit[2]), 2, 2},
    {kUnit[3].rowLabel, 110, 141, 110, 53, TimesTable(kUnit[3]), 3, 3},
    {kUnit[4].rowLabel, 140, 141, 140, 50, TimesTable(kUnit[4]), 4, 4},
    {kUnit[5].rowLabel, 170, 141, 175, 16, TimesTable(kUnit[5]), 5, 5},
};

// Top to bottom, which is also the order the value reaches them. One
// кал/сек is taken as 15072.5 Дж/час, the same figure the input factors
// use, so a value typed in Дж/час or кДж/час comes back unchanged.
constexpr FactorRow kRightRows[] = {
    {kUnit[6].rowLabel, 20, 144, 20, 22, TimesTable(kUnit[6]), 0, 6},
    {kUnit[7].rowLabel, 51, 144, 50, 25, TimesTable(kUnit[7]), 1, 7},
    {kUnit[8].rowLabel, 80, 144, 80, 44, TimesTable(kUnit[8]), 2, 8},
    {kUnit[9].rowLabel, 110, 144, 110, 46, TimesTable(kUnit[9]), 3, 9},
    {kUnit[10].rowLabel, 140, 144, 140, 43, TimesTable(kUnit[10]), 4, 10},
    {kUnit[11].rowLabel, 170, 144, 170, 49, TimesTable(kUnit[11]), 5, 11},
};

}  // namespace

const FactorPanelPlan kLeftResultsPanel = {kCaption, 13, 89, 211, 200, kLeftRows,
                                           &catalog::kPower};
const FactorPanelPlan kRightResultsPanel = {kCaption, 228, 89, 220, 200, kRightRows,
                                            &catalog::kPower};

}  // namespace kv::power
