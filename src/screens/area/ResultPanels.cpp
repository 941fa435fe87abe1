// The rows of the area result panel.
#include "screens/ScreenPanels.h"

#include "runtime/Cp1251.h"

namespace kv::area {

namespace {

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

}  // namespace

const FactorPanelPlan kResultsPanel = {"Площадь"_cp, 13, 89, 211, 200, kRows};

}  // namespace kv::area
