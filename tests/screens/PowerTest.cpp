// The power screen driven as a user drives it. The factors to кал/сек come
// from the resource "Str1"; the result factors are numbers, not texts.
#include <gtest/gtest.h>

#include <array>

#include "runtime/Cp1251.h"
#include "screens/ScreenPanels.h"
#include "screens/ScreenKit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

// Factors to кал/сек of the twelve input units, as "Str1" must hold them,
// and from кал/сек of the rows (left panel top to bottom, then right), each
// the double nearest its decimal: the catalog's, in its order.
constexpr const auto& kUnit = catalog::kPowerUnits;

// Positions in the unit list, and of the rows in Results().
enum UnitIndex {
  GcalPerHour = 4,
  Watt,
  Kilowatt,
  Megawatt,
  JoulePerSecond,
  JoulePerMinute,
  JoulePerHour,
  KilojoulePerHour,
};

std::vector<std::string> Expected(std::string_view typed, int unit) {
  double value = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts;
  for (const CatalogUnit& row : kUnit)
    texts.push_back(RealToText(Mul(value, DecimalNumber(row.table.out))));
  return texts;
}

const std::vector<std::string> kZeros(12, "0");

class PowerScreen : public ScreenTest {
 protected:
  PowerScreen() : ScreenTest(kPowerScreen) {}

  void Built() override {
    inputPanel = Screen().Panel<power::InputPanel>(PanelPlace::Input);
    rightPanel = Screen().ResultPanel(PanelPlace::RightResults);
    leftPanel = Screen().ResultPanel(PanelPlace::LeftResults);
  }

  power::InputPanel* inputPanel = nullptr;
  ResultPanelScheme* rightPanel = nullptr;
  ResultPanelScheme* leftPanel = nullptr;
};

TEST_F(PowerScreen, TypingOneCaloriePerSecondShowsTheFactors) {
  Start();
  Type("1");
  std::vector<std::string> expected = {
      "1",         "60",           "0.001",  "0.06",    "0.0000036", "4.1868",   // left
      "0.0041868", "0.0000041868", "4.1868", "251.208", "15072.5",   "15.0725"};  // right
  EXPECT_EQ(Results(), expected);
  EXPECT_EQ(settings.Saved("savedate4"), "1");
  EXPECT_EQ(settings.Saved("savt4"), "0");
}

// Single rows the screen's users rely on, for 1 typed in a unit.
TEST_F(PowerScreen, KnownRows) {
  struct Case {
    int unit;
    int row;
    const char* shown;
  };
  const Case cases[] = {
      {GcalPerHour, Watt, "1163000"},       {GcalPerHour, Kilowatt, "1163"},
      {GcalPerHour, Megawatt, "1.163"},     {GcalPerHour, GcalPerHour, "1"},
      {Watt, Watt, "1"},                    {Watt, JoulePerSecond, "1"},
      {Watt, JoulePerMinute, "60"},         {Watt, JoulePerHour, "3600.00477691793"},
      {JoulePerHour, JoulePerHour, "1"},    {JoulePerHour, KilojoulePerHour, "0.001"},
      {KilojoulePerHour, KilojoulePerHour, "1"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", row " << c.row);
    Pick(c.unit);
    Type("1");
    EXPECT_EQ(Results()[c.row], c.shown);
  }
}

TEST_F(PowerScreen, EveryUnitConvertsThroughCaloriesPerSecond) {
  ExpectEveryUnitConverts(12, {"1", "2.5", "-0.3", "1E3", "0.000123"}, Expected, "savedate4",
                          "savt4");
}

// A decimal comma is the point, so a second one is undone like a second point.
TEST_F(PowerScreen, SecondDecimalCommaIsUndoneAndNothingIsSaved) {
  Start();
  Pick(3);
  Type("1");
  std::vector<std::string> before = Results();
  Type("1,,");
  EXPECT_EQ(Field(), "1");
  EXPECT_EQ(Results(), before);
  EXPECT_EQ(settings.Saved("savedate4"), "1");
}

// An emptied field computes as 0 at once and is saved empty.
TEST_F(PowerScreen, PickingAUnitWithAnEmptyFieldShowsZeros) {
  Start();
  Type("7");
  Type("");
  EXPECT_EQ(Results(), kZeros);
  EXPECT_EQ(settings.Saved("savedate4"), "");
  Pick(9);
  EXPECT_EQ(Results(), kZeros);
  EXPECT_EQ(settings.Saved("savt4"), "9");
  EXPECT_EQ(settings.Saved("savedate4"), "");
}

TEST_F(PowerScreen, RestoreAtStart) {
  // name, file, field, unit, value shown, "savt4" and "savedate4" afterwards
  const std::vector<RestoreCase> cases = {
      {"no file", nullptr, "", 0, nullptr, nullptr, nullptr},
      {"valid file", "[savedate4]\r\nDATA=2.5\r\n[savt4]\r\nDATA=6\r\n", "2.5", 6, "2.5", "6",
       "2.5"},
      // A unit outside the list reads as missing: the first unit.
      {"index past the end", "[savedate4]\r\nDATA=2\r\n[savt4]\r\nDATA=12\r\n", "2", 0, "2", "0",
       "2"},
      {"negative index", "[savedate4]\r\nDATA=2\r\n[savt4]\r\nDATA=-1\r\n", "2", 0, "2", "0",
       "2"},
      {"text not a number", "[savedate4]\r\nDATA=x1\r\n[savt4]\r\nDATA=3\r\n", "", 3, nullptr, "3",
       "x1"},
      {"empty text", "[savedate4]\r\nDATA=\r\n[savt4]\r\nDATA=3\r\n", "", 3, nullptr, "3", ""},
      {"capital exponent", "[savedate4]\r\nDATA=1E3\r\n[savt4]\r\nDATA=5\r\n", "1E3", 5, "1000",
       "5", "1000"},
  };
  ExpectRestores(cases, Expected, kZeros, "savedate4", "savt4");
}

TEST_F(PowerScreen, RestartBringsBackValueAndUnit) {
  Start();
  Pick(Kilowatt);
  Type("2.5");
  Restart();
  EXPECT_EQ(Field(), "2.5");
  EXPECT_EQ(Unit(), Kilowatt);
  EXPECT_EQ(Results(), Expected("2.5", Kilowatt));
  EXPECT_EQ(settings.Saved("savedate4"), "2.5");
  EXPECT_EQ(settings.Saved("savt4"), "6");
}

// The right panel is reached first (Outputs[0]), each panel top to bottom,
// and the value is computed before it is written to "savedate4".
TEST_F(PowerScreen, OrderOfEffects) {
  Start();
  Type("1");
  EffectLog log;
  Watch(leftPanel->rows, "savedate4", log);
  Watch(rightPanel->rows, "savedate4", log);
  Type("2");
  std::vector<std::string_view> expected = {
      "кВт"_cp,     "МВт"_cp,     "Дж/сек"_cp,   "Дж/мин"_cp,   "Дж/час"_cp,   "кДж/час"_cp,
      "кал/сек"_cp, "кал/мин"_cp, "ккал/сек"_cp, "ккал/мин"_cp, "Гкал/час"_cp, "Вт"_cp};
  EXPECT_EQ(log.order, expected);
  ASSERT_FALSE(log.savedWhenShown.empty());
  EXPECT_EQ(log.savedWhenShown.front(), "1");
}

TEST_F(PowerScreen, LayoutAndNames) {
  const std::vector<RowPlace> left = {{20, 140, 20, 45},   {50, 141, 55, 47},
                                      {80, 141, 85, 51},   {110, 141, 110, 53},
                                      {140, 141, 140, 50}, {170, 141, 175, 16}};
  const std::vector<RowPlace> right = {{20, 144, 20, 22},   {51, 144, 50, 25},
                                       {80, 144, 80, 44},   {110, 144, 110, 46},
                                       {140, 144, 140, 43}, {170, 144, 170, 49}};
  Start();
  EXPECT_EQ(leftPanel->frame->Caption, "Мощность"_cp);
  EXPECT_EQ(rightPanel->frame->Caption, "Мощность"_cp);
  EXPECT_EQ(leftPanel->frame->bounds.left, 13);
  EXPECT_EQ(rightPanel->frame->bounds.left, 228);
  EXPECT_EQ(unitList->Items().size(), 12u);
  EXPECT_EQ(ShownChildren(inputPanel->frame),
            (std::vector<ElControl*>{inputPanel->valueField, inputPanel->unitList}));
  ExpectRowPlaces(leftPanel->rows, left);
  ExpectRowPlaces(rightPanel->rows, right);
  ExpectInputPanelLook(inputPanel->frame, valueField, unitList, 20);
  ExpectResultPanelLook(leftPanel->frame, {13, 89, 211, 200}, leftPanel->rows);
  ExpectResultPanelLook(rightPanel->frame, {228, 89, 220, 200}, rightPanel->rows);
  EXPECT_EQ(ShownChildren(leftPanel->frame), RowControls(leftPanel->rows));
  EXPECT_EQ(ShownChildren(rightPanel->frame), RowControls(rightPanel->rows));
}

}  // namespace
}  // namespace kv::test
