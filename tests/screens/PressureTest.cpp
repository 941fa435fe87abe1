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

// Factors to bar of the twelve input units as the catalog writes them,
// and from bar of the twelve result rows: "Единицы СИ" top to bottom, then
// "Инженерные единицы" top to bottom, which is the catalog's order. "" is
// the bar row itself.
constexpr const auto& kUnit = catalog::kPressureUnits;

// The twelve texts for `typed` in input unit `unit`, computed through bar
// with a rounding after each product; unit -1 (no factor) gives zeros.
std::vector<std::string> Expected(std::string_view typed, int unit) {
  double bar = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts;
  for (const CatalogUnit& row : kUnit) {
    const std::string_view factor = row.table.out;
    texts.push_back(RealToText(factor.empty() ? bar : Mul(Real(factor), bar)));
  }
  return texts;
}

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
  ExpectEveryUnitConverts(12, {"1", "2.5", "-0.75", "1E3", "7e-4", "123456.789"}, Expected,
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
  EXPECT_EQ(Results(), Expected("5", 4));
  EXPECT_EQ(Field(), "5");
  EXPECT_EQ(settings.Saved("savt"), "4");
  EXPECT_EQ(settings.Saved("savedate"), "5");
}

TEST_F(PressureScreen, CapitalExponentIsSavedAsItsValue) {
  Start();
  Type("1E3");
  EXPECT_EQ(Field(), "1E3");
  EXPECT_EQ(Results(), Expected("1000", 0));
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
    EXPECT_EQ(Results(), Expected("5", 0));
    EXPECT_EQ(settings.Saved("savedate"), "5");
    Pick(1);
    EXPECT_EQ(Results(), Expected(c.readAs, 1));
    EXPECT_EQ(settings.Saved("savt"), "1");
    EXPECT_EQ(settings.Saved("savedate"), "5");
  }
}

// What a start shows for a given "save.ft" (the file's text, or none).
TEST_F(PressureScreen, RestoreAtStart) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no "save.ft"
    const char* field;
    int unit;
    const char* valueShown;  // results are those of this value in `unit`
    const char* savtAfter;
    const char* savedateAfter;  // nullptr: missing
  };
  const Case cases[] = {
      {"no file", nullptr, "", 0, "0", "0", nullptr},
      {"valid file", "[savedate]\r\nDATA=2.5\r\n[savt]\r\nDATA=6\r\n", "2.5", 6, "2.5", "6", "2.5"},
      {"LF line ends", "[savt]\nDATA=11\n[savedate]\nDATA=-3\n", "-3", 11, "-3", "11", "-3"},
      // A unit outside the list reads as missing: the first unit.
      {"index past the end", "[savt]\r\nDATA=12\r\n[savedate]\r\nDATA=3\r\n", "3", 0, "3", "0",
       "3"},
      {"negative index", "[savt]\r\nDATA=-1\r\n[savedate]\r\nDATA=3\r\n", "3", 0, "3", "0", "3"},
      {"index not a number", "[savt]\r\nDATA=x\r\n[savedate]\r\nDATA=4\r\n", "4", 0, "4", "0", "4"},
      {"text not a number", "[savt]\r\nDATA=1\r\n[savedate]\r\nDATA=abc\r\n", "0", 1, "0", "1",
       "abc"},
      {"unfinished text", "[savt]\r\nDATA=2\r\n[savedate]\r\nDATA=1e\r\n", "1e", 2, "0", "2", "1e"},
      {"capital exponent", "[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=1E3\r\n", "1E3", 0, "1000",
       "0", "1000"},
      {"value only", "[savedate]\r\nDATA=7\r\n", "7", 0, "7", "0", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithSavedFile(c.file, [&](const RecordingPlatform& dir) {
      EXPECT_EQ(Field(), c.field);
      EXPECT_EQ(Unit(), c.unit);
      EXPECT_EQ(Results(), Expected(c.valueShown, c.unit));
      EXPECT_EQ(dir.Saved("savt"), c.savtAfter);
      ExpectSaved(dir, "savedate", c.savedateAfter);
    });
  }
}

TEST_F(PressureScreen, RestartBringsBackValueAndUnit) {
  Start();
  Type("2.5");
  Pick(10);  // кг/см2
  Restart();
  EXPECT_EQ(Field(), "2.5");
  EXPECT_EQ(Unit(), 10);
  EXPECT_EQ(Results(), Expected("2.5", 10));
}

// Effects happen in the order of the hubs' outputs: the SI panel (бар,
// мбар, мкбар, Па, then МПа before кПа) before the engineering panel, and
// the value is computed before it is written to "savedate".
TEST_F(PressureScreen, OrderOfEffects) {
  Start();
  Type("1");
  EffectLog log;
  Watch(siPanel->rows, "savedate", log);
  Watch(engineeringPanel->rows, "savedate", log);
  Type("2");
  std::vector<std::string_view> expected = {
      "бар"_cp,       "мбар"_cp, "мкбар"_cp, "Па"_cp,     "МПа"_cp,    "кПа"_cp,
      "мм.рт.ст."_cp, "ммВС"_cp, "мВС"_cp,   "кг/мм2"_cp, "кг/см2"_cp, "атм"_cp};
  EXPECT_EQ(log.order, expected);
  ASSERT_FALSE(log.savedWhenShown.empty());
  EXPECT_EQ(log.savedWhenShown.front(), "1");
  EXPECT_EQ(settings.Saved("savedate"), "2");
}

// Places from the screen's tables; only the value field, the unit list and
// the result rows are seen, the factor stores lie below their frames.
TEST_F(PressureScreen, LayoutAndNames) {
  const std::vector<RowPlace> si = {{20, 150, 25, 22},   {51, 150, 55, 30},
                                    {80, 150, 85, 36},   {110, 150, 115, 18},
                                    {140, 150, 145, 24}, {170, 150, 175, 27}};
  const std::vector<RowPlace> engineering = {{20, 144, 25, 61},   {50, 144, 55, 44},
                                             {80, 144, 85, 46},   {110, 144, 115, 52},
                                             {140, 144, 145, 50}, {170, 144, 175, 43}};
  Start();
  EXPECT_EQ(inputPanel->frame->Caption, "Ввод исходных данных"_cp);
  EXPECT_EQ(siPanel->frame->Caption, "Единицы СИ"_cp);
  EXPECT_EQ(engineeringPanel->frame->Caption, "Инженерные единицы"_cp);
  EXPECT_EQ(inputPanel->unitList->Items()[6], "мм.рт.ст."_cp);
  EXPECT_EQ(inputPanel->unitList->Items().size(), 12u);
  EXPECT_EQ(inputPanel->valueField->accessibleName, "Ввод исходных данных"_cp);
  EXPECT_EQ(ShownChildren(inputPanel->frame),
            (std::vector<ElControl*>{inputPanel->valueField, inputPanel->unitList}));
  ExpectRowPlaces(siPanel->rows, si);
  ExpectRowPlaces(engineeringPanel->rows, engineering);
  // The pressure value field and unit list stand one pixel higher than on
  // the area and power screens.
  ExpectInputPanelLook(inputPanel->frame, valueField, unitList, 19);
  ExpectResultPanelLook(siPanel->frame, {228, 89, 220, 200}, siPanel->rows);
  ExpectResultPanelLook(engineeringPanel->frame, {13, 89, 211, 200}, engineeringPanel->rows);
  EXPECT_EQ(ShownChildren(siPanel->frame), RowControls(siPanel->rows));
  EXPECT_EQ(ShownChildren(engineeringPanel->frame), RowControls(engineeringPanel->rows));
}

}  // namespace
}  // namespace kv::test
