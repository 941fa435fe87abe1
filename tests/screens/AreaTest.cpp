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
  ExpectEveryUnitConverts(6, {"1", "0.3", "-2.5", "1E3", "123456789.123", "7e-9"}, AreaResults,
                          "savedate3", "savt3");
}

TEST_F(AreaScreen, PickingAUnitRecomputesWithTheSameText) {
  Start();
  Pick(2);  // квадратный метр
  Type("5");
  Pick(4);  // ар (сотка)
  EXPECT_EQ(Results()[2], "500");
  EXPECT_EQ(Results(), AreaResults("5", 4));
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
  EXPECT_EQ(Results(), AreaResults("5", 0));
  EXPECT_EQ(settings.Saved("savedate3"), "5");
  Pick(1);
  EXPECT_EQ(Results(), kZeros);
  EXPECT_EQ(settings.Saved("savt3"), "1");
}

}  // namespace
}  // namespace kv::test
