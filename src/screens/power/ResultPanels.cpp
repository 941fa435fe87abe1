// The rows of the power result panels.
#include "screens/ScreenPanels.h"

#include "runtime/Cp1251.h"

namespace kv::power {

namespace {

constexpr std::string_view kCaption = "Мощность"_cp;

// Top to bottom, which is also the order the value reaches them. The
// "кал/сек" row goes through its multiplier too, with the factor 1.
constexpr FactorRow kLeftRows[] = {
    {"кал/сек"_cp, 20, 140, 20, 45, Times(1), 0},
    {"кал/мин"_cp, 50, 141, 55, 47, Times(60), 1},
    {"ккал/сек"_cp, 80, 141, 85, 51, Times(0.001), 2},
    {"ккал/мин"_cp, 110, 141, 110, 53, Times(0.06), 3},
    {"Гкал/час"_cp, 140, 141, 140, 50, Times(0.0000036), 4},
    {"Вт"_cp, 170, 141, 175, 16, Times(4.1868), 5},
};

// Top to bottom, which is also the order the value reaches them. One
// кал/сек is taken as 15072.5 Дж/час, the same figure the input factors
// use, so a value typed in Дж/час or кДж/час comes back unchanged.
constexpr FactorRow kRightRows[] = {
    {"кВт"_cp, 20, 144, 20, 22, Times(0.0041868), 0},
    {"МВт"_cp, 51, 144, 50, 25, Times(0.0000041868), 1},
    {"Дж/сек"_cp, 80, 144, 80, 44, Times(4.1868), 2},
    {"Дж/мин"_cp, 110, 144, 110, 46, Times(251.208), 3},
    {"Дж/час"_cp, 140, 144, 140, 43, Times(15072.5), 4},
    {"кДж/час"_cp, 170, 144, 170, 49, Times(15.0725), 5},
};

}  // namespace

const FactorPanelPlan kLeftResultsPanel = {kCaption, 13, 89, 211, 200, kLeftRows};
const FactorPanelPlan kRightResultsPanel = {kCaption, 228, 89, 220, 200, kRightRows};

}  // namespace kv::power
