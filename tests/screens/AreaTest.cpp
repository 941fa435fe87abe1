// The area screen driven as a user drives it. Unlike the pressure screen,
// the value is written before it is computed with, and restoring the unit
// alone computes nothing.
#include <gtest/gtest.h>

#include <array>

#include "runtime/Cp1251.h"
#include "screens/ScreenPanels.h"
#include "screens/ScreenKit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

// Factors to mm2 of the six input units, and divisors of the six rows:
// the catalog's, in its order.
constexpr const auto& kUnit = catalog::kAreaUnits;

// The six texts for `typed` in input unit `unit`: (x × f) ÷ d, rounded
// after each step; unit -1 (no factor) gives zeros.
std::vector<std::string> Expected(std::string_view typed, int unit) {
  double mm2 = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts = {RealToText(mm2)};
  for (size_t row = 1; row < std::size(kUnit); ++row)
    texts.push_back(RealToText(Div(mm2, DecimalNumber(kUnit[row].table.out))));
  return texts;
}

const std::vector<std::string> kZeros(6, "0");

class AreaScreen : public ScreenTest {
 protected:
  AreaScreen() : ScreenTest(kAreaScreen) {}

  void Built() override {
    inputPanel = Screen().InputPanel();
    resultPanel = Screen().ResultPanel(PanelPlace::LeftResults);
  }

  InputPanelScheme* inputPanel = nullptr;
  ResultPanelScheme* resultPanel = nullptr;
};

TEST_F(AreaScreen, TypingOneHectareShowsEveryUnit) {
  Start();
  Pick(5);
  Type("1");
  std::vector<std::string> expected = {"10000000000", "100000000", "10000", "0.01", "100", "1"};
  EXPECT_EQ(Results(), expected);
  EXPECT_EQ(settings.Saved("savedate3"), "1");
  EXPECT_EQ(settings.Saved("savt3"), "5");
}

TEST_F(AreaScreen, EveryUnitConvertsThroughSquareMillimetres) {
  ExpectEveryUnitConverts(6, {"1", "0.3", "-2.5", "1E3", "123456789.123", "7e-9"}, Expected,
                          "savedate3", "savt3");
}

TEST_F(AreaScreen, PickingAUnitRecomputesWithTheSameText) {
  Start();
  Pick(2);  // квадратный метр
  Type("5");
  Pick(4);  // ар (сотка)
  EXPECT_EQ(Results()[2], "500");
  EXPECT_EQ(Results(), Expected("5", 4));
  EXPECT_EQ(settings.Saved("savt3"), "4");
}

TEST_F(AreaScreen, RefusedAndUnfinishedTexts) {
  Start();
  Type("5");
  Type("5,,");  // a decimal comma is the point: a second one is undone
  EXPECT_EQ(Field(), "5");
  EXPECT_EQ(valueField->Caret(), 1);
  Type("-");
  EXPECT_EQ(Field(), "-");
  EXPECT_EQ(Results(), Expected("5", 0));
  EXPECT_EQ(settings.Saved("savedate3"), "5");
  Pick(1);
  EXPECT_EQ(Results(), kZeros);
  EXPECT_EQ(settings.Saved("savt3"), "1");
}

TEST_F(AreaScreen, RestoreAtStart) {
  // name, file, field, unit, value shown, "savt3" and "savedate3" afterwards
  const std::vector<RestoreCase> cases = {
      {"no file", nullptr, "", 0, nullptr, nullptr, nullptr},
      {"valid file", "[savt3]\r\nDATA=3\r\n[savedate3]\r\nDATA=0.5\r\n", "0.5", 3, "0.5", "3",
       "0.5"},
      {"unit only", "[savt3]\r\nDATA=4\r\n", "", 4, nullptr, "4", nullptr},
      // A unit outside the list reads as missing: the first unit.
      {"index past the end", "[savt3]\r\nDATA=6\r\n[savedate3]\r\nDATA=2\r\n", "2", 0, "2", "0",
       "2"},
      {"negative index", "[savt3]\r\nDATA=-4\r\n[savedate3]\r\nDATA=2\r\n", "2", 0, "2", "0",
       "2"},
      {"index past the end, no value", "[savt3]\r\nDATA=6\r\n", "", 0, nullptr, "6", nullptr},
      {"text not a number", "[savt3]\r\nDATA=1\r\n[savedate3]\r\nDATA=1,5\r\n", "", 1, nullptr, "1",
       "1,5"},
      {"unfinished text", "[savt3]\r\nDATA=1\r\n[savedate3]\r\nDATA=.\r\n", ".", 1, nullptr, "1",
       "."},
      {"capital exponent", "[savt3]\r\nDATA=2\r\n[savedate3]\r\nDATA=2E2\r\n", "2E2", 2, "200", "2",
       "200"},
  };
  ExpectRestores(cases, Expected, kZeros, "savedate3", "savt3");
}

TEST_F(AreaScreen, RestartBringsBackValueAndUnit) {
  Start();
  Pick(1);
  Type("250");
  Restart();
  EXPECT_EQ(Field(), "250");
  EXPECT_EQ(Unit(), 1);
  EXPECT_EQ(Results(), Expected("250", 1));
}

// The hub writes "savedate3" before the recomputation, and the rows are
// reached top to bottom, the received value first.
TEST_F(AreaScreen, OrderOfEffects) {
  Start();
  Type("1");
  EffectLog log;
  Watch(resultPanel->rows, "savedate3", log);
  Type("2");
  std::vector<std::string_view> expected = {"мм2"_cp, "см2"_cp, "м2"_cp, "км2"_cp, "а"_cp, "га"_cp};
  EXPECT_EQ(log.order, expected);
  ASSERT_FALSE(log.savedWhenShown.empty());
  EXPECT_EQ(log.savedWhenShown.front(), "2");
}

TEST_F(AreaScreen, LayoutAndNames) {
  // Every label stands at left 150.
  const std::vector<RowPlace> places = {{20, 150, 25, 26},   {50, 150, 55, 24},
                                        {80, 150, 85, 18},   {110, 150, 115, 24},
                                        {140, 150, 145, 10}, {170, 150, 170, 15}};
  Start();
  EXPECT_EQ(resultPanel->frame->Caption, "Площадь"_cp);
  EXPECT_EQ(unitList->Items().size(), 6u);
  EXPECT_EQ(unitList->Items()[3], "квадратный километр "_cp);  // the space is kept
  EXPECT_EQ(ShownChildren(inputPanel->frame),
            (std::vector<ElControl*>{inputPanel->valueField, inputPanel->unitList}));
  EXPECT_EQ(ShownChildren(resultPanel->frame), RowControls(resultPanel->rows));
  const std::vector<ResultRow>& rows = resultPanel->rows;
  ExpectRowPlaces(rows, places);
  ExpectInputPanelLook(inputPanel->frame, valueField, unitList, 20);
  ExpectResultPanelLook(resultPanel->frame, {13, 89, 211, 200}, rows);
}

}  // namespace
}  // namespace kv::test
