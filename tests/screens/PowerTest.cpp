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
  ExpectEveryUnitConverts(12, {"1", "2.5", "-0.3", "1E3", "0.000123"}, PowerResults, "savedate4",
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

}  // namespace
}  // namespace kv::test
