// The pressure screen driven as a user drives it: type into the value
// field, pick a unit, restart with the same "save.ft"; checked by the
// texts of the twelve result fields and the contents of "save.ft".
#include <gtest/gtest.h>

#include <array>

#include "runtime/Cp1251.h"
#include "screens/ScreenPanels.h"
#include "screens/ScreenKit.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

class PressureScreen : public ScreenTest {
 protected:
  PressureScreen() : ScreenTest(kPressureScreen) {}

  void Built() override {
    inputPanel = Screen().InputPanel();
    siPanel = Screen().ResultPanel(PanelPlace::RightResults);
    engineeringPanel = Screen().ResultPanel(PanelPlace::LeftResults);
  }

  // SI rows top to bottom, then engineering rows top to bottom.
  std::vector<std::string> Results() const override {
    std::vector<std::string> texts = FieldTexts(siPanel->rows);
    for (const std::string& text : FieldTexts(engineeringPanel->rows)) texts.push_back(text);
    return texts;
  }

  InputPanelScheme* inputPanel = nullptr;
  ResultPanelScheme* siPanel = nullptr;
  ResultPanelScheme* engineeringPanel = nullptr;
};

TEST_F(PressureScreen, TypingTwoBarShowsEveryUnit) {
  Start();
  Type("2");
  std::vector<std::string> expected = {"2",        "2000",    "2000000",   "200000",
                                       "200",      "0.2",     "1500.128",  "20394.4",
                                       "20.3944",  "0.0203944", "2.03944", "1.973846"};
  EXPECT_EQ(Results(), expected);
  EXPECT_EQ(settings.Saved("savedate"), "2");
  EXPECT_EQ(settings.Saved("savt"), "0");
}

// Every unit, a few typed texts: the rows go through bar, one rounding per
// product, and "savedate" holds RealToText of the value read.
TEST_F(PressureScreen, EveryUnitConvertsThroughBar) {
  ExpectEveryUnitConverts(12, {"1", "2.5", "-0.75", "1E3", "7e-4", "123456.789"}, PressureResults,
                          "savedate", "savt");
}

// The typed unit's own row is computed through bar like every other row:
// not copied from the field, and not with the two factors folded into one
// (9 мВС folded would show 9).
TEST_F(PressureScreen, TypedUnitRowGoesThroughBar) {
  struct Case {
    int unit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{6, "1", "1"}, {8, "9", "9.00000000000001"}, {11, "1", "1"}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    Pick(c.unit);
    Type(c.typed);
    EXPECT_EQ(Results()[c.unit], c.shown);
  }
}

TEST_F(PressureScreen, PickingAUnitRecomputesWithTheSameText) {
  Start();
  Type("5");
  Pick(4);  // кПа
  EXPECT_EQ(Results(), PressureResults("5", 4));
  EXPECT_EQ(Field(), "5");
  EXPECT_EQ(settings.Saved("savt"), "4");
  EXPECT_EQ(settings.Saved("savedate"), "5");
}

TEST_F(PressureScreen, CapitalExponentIsSavedAsItsValue) {
  Start();
  Type("1E3");
  EXPECT_EQ(Field(), "1E3");
  EXPECT_EQ(Results(), PressureResults("1000", 0));
  EXPECT_EQ(settings.Saved("savedate"), "1000");
}

// A keystroke that cannot lead to a number is undone: text and caret go
// back to the last accepted state; nothing is computed or saved.
TEST_F(PressureScreen, RefusedKeystrokeIsUndone) {
  struct Case {
    const char* name;
    std::string accepted;
    int acceptedCaret;
    std::string typed;
    int typedCaret;
  };
  const Case cases[] = {
      {"second decimal comma", "1.", 2, "1.,", 3},
      {"letter", "12", 2, "12a", 3},
      {"letter in the middle", "1.5", 3, "1x.5", 2},
      {"second point", "1.5", 3, "1.5.", 4},
      {"sign after a digit", "3", 1, "3-", 2},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inputPanel->valueField->UserEdit(c.accepted, c.acceptedCaret);
    std::vector<std::string> before = Results();
    inputPanel->valueField->UserEdit(c.typed, c.typedCaret);
    EXPECT_EQ(Field(), c.accepted);
    EXPECT_EQ(inputPanel->valueField->Caret(), c.acceptedCaret);
    EXPECT_EQ(Results(), before);
    EXPECT_EQ(settings.Saved("savedate"), RealToText(Real(c.accepted)));
  }
}

// A text that may still become a number stands and changes nothing; a unit
// picked meanwhile computes with the text with "0" appended. (An emptied
// field is told at once: screens_test's ClearedValue.)
TEST_F(PressureScreen, UnfinishedTextComputesOnlyWhenTheUnitChanges) {
  struct Case {
    const char* typed;
    const char* readAs;
  };
  const Case cases[] = {{"-", "0"}, {".", "0"}, {"+", "0"}, {"1e", "1"}, {"2e-", "2"}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Pick(0);
    Type("5");
    Type(c.typed);
    EXPECT_EQ(Field(), c.typed);
    EXPECT_EQ(Results(), PressureResults("5", 0));
    EXPECT_EQ(settings.Saved("savedate"), "5");
    Pick(1);
    EXPECT_EQ(Results(), PressureResults(c.readAs, 1));
    EXPECT_EQ(settings.Saved("savt"), "1");
    EXPECT_EQ(settings.Saved("savedate"), "5");
  }
}

}  // namespace
}  // namespace kv::test
