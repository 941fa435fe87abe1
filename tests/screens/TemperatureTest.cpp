// The temperature screen, driven as a user drives it: pick a unit, type a
// text, restart with the same "save.ft"; checked by the five result texts
// and the saved entries.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPanels.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

using Texts = std::vector<std::string>;

// The results for 0 °C, which are also the fields' initial texts.
const Texts kZeroCelsius = {"0", "32", "273.16", "491.7", "0"};
// The results for 0 °F (-17.78 °C).
const Texts kZeroFahrenheit = {"-17.78", "0", "255.38", "459.7", "-14.22"};

const std::string kSyntaxErrorAtZero =
    std::string("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0"_cp);

enum Unit { Celsius, Fahrenheit, Kelvin, Rankine, Reaumur };

// Results(): the five texts, top to bottom (°С, F, K, Ранкина, °R).
class TemperatureScreen : public ScreenTest {
 protected:
  TemperatureScreen() : ScreenTest(kTemperatureScreen) {}

  temperature::InputPanel& Input() const {
    return *Screen().Panel<temperature::InputPanel>(PanelPlace::Input);
  }
  temperature::ResultsPanel& ResultsPanel() const {
    return *Screen().Panel<temperature::ResultsPanel>(PanelPlace::LeftResults);
  }
};

struct TypedCase {
  const char* name;
  int unit;
  const char* typed;
  Texts shown;  // °С, F, K, Ранкина, °R
  const char* saved;
};
// Shown by its name in test listings, not as bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

const TypedCase kTypedCases[] = {
    {"fahrenheit_100", Fahrenheit, "100", {"37.78", "100", "310.94", "559.7", "30.22"}, "100"},
    // The Rankine row shows 0.01: 1.8 * 273.16 = 491.688, while 32 + 459.7 = 491.7.
    {"kelvin_0", Kelvin, "0", {"-273.16", "-459.69", "0", "0.01", "-218.53"}, "0"},
    {"reaumur_80", Reaumur, "80", {"100", "212", "373.16", "671.7", "80"}, "80"},
    {"rankine_491_7", Rankine, "491.7", kZeroCelsius, "491.7"},
    {"celsius_36_60", Celsius, "36.60", {"36.6", "97.88", "309.76", "557.58", "29.28"}, "36.6"},
    {"celsius_minus_40", Celsius, "-40", {"-40", "-40", "233.16", "419.7", "-32"}, "-40"},
    {"celsius_1E3", Celsius, "1E3", {"1000", "1832", "1273.16", "2291.7", "800"}, "1000"},
    {"celsius_point_5", Celsius, ".5", {"0.5", "32.9", "273.66", "492.6", "0.4"}, "0.5"},
    {"kelvin_300", Kelvin, "300", {"26.84", "80.31", "300", "540.01", "21.47"}, "300"},
};

class TypedValue : public TemperatureScreen, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValue, ShowsFiveScalesAndSavesTheValueAndUnit) {
  const TypedCase& c = GetParam();
  Start();
  Pick(c.unit);
  Type(c.typed);
  EXPECT_EQ(Results(), c.shown);
  EXPECT_EQ(settings.Saved("savedate1"), c.saved);
  EXPECT_EQ(settings.Saved("savt1"), std::to_string(c.unit));
  EXPECT_TRUE(settings.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Temperature, TypedValue, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pick saves the index, and the value text goes with it as the pair this
// window shows: a value another program wrote before the pick is replaced,
// so the unit and the value come back together.
TEST_F(TemperatureScreen, PickingAUnitRecomputesTheSameTextAndSavesThePair) {
  Start();
  Type("100");
  EXPECT_EQ(Results(), Texts({"100", "212", "373.16", "671.7", "80"}));
  // A value text that a pick would leave if it wrote the index alone.
  settings.WriteFile("[savedate1]\r\nDATA=marker\r\n[savt1]\r\nDATA=0\r\n");
  Pick(Fahrenheit);
  EXPECT_EQ(Results(), Texts({"37.78", "100", "310.94", "559.7", "30.22"}));
  EXPECT_EQ(settings.Saved("savt1"), "1");
  EXPECT_EQ(settings.Saved("savedate1"), "100");
}

// A text that may still become a number changes nothing; a pick made while
// it stands computes with the text with "0" appended.
struct UnfinishedCase {
  const char* name;
  const char* typed;
  int picked;
  Texts shownAfterPick;
};
// Shown by its name in test listings, not as bytes.
void PrintTo(const UnfinishedCase& c, std::ostream* os) { *os << c.name; }

const UnfinishedCase kUnfinishedCases[] = {
    // (An emptied field is told at once: EveryScreenTest's ClearedValue.)
    {"lone_minus", "-", Fahrenheit, kZeroFahrenheit},
    {"lone_point", ".", Fahrenheit, kZeroFahrenheit},
    {"open_exponent", "1e", Reaumur, {"1.25", "34.25", "274.41", "493.95", "1"}},
    {"open_exponent_sign", "1e-", Reaumur, {"1.25", "34.25", "274.41", "493.95", "1"}},
};

class UnfinishedText : public TemperatureScreen, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedText, KeepsTheResultsUntilAUnitIsPicked) {
  const UnfinishedCase& c = GetParam();
  Start();
  Type("100");
  const Texts before = Results();
  Type(c.typed);
  EXPECT_EQ(Input().valueField->Text(), c.typed);
  EXPECT_EQ(Results(), before);
  EXPECT_EQ(settings.Saved("savedate1"), "100");
  Pick(c.picked);
  EXPECT_EQ(Results(), c.shownAfterPick);
  EXPECT_EQ(settings.Saved("savedate1"), "100");
  EXPECT_EQ(settings.Saved("savt1"), std::to_string(c.picked));
  EXPECT_TRUE(settings.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Temperature, UnfinishedText, ::testing::ValuesIn(kUnfinishedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A keystroke that cannot lead to a number is undone: the decimal separator
// is the point, and letters other than the exponent are refused.
TEST_F(TemperatureScreen, RefusedKeystrokesAreUndoneAndChangeNothing) {
  // A decimal comma is the point, so a second one is refused like a second point.
  for (const char* refused : {"1,,", "1,5,", "1a", "1..", "e"}) {
    SCOPED_TRACE(refused);
    WithSavedFile(nullptr, [&](const RecordingPlatform& dir) {
      Type("1");
      const Texts before = Results();
      Type(refused);
      EXPECT_EQ(Input().valueField->Text(), "1");
      EXPECT_EQ(Input().valueField->Caret(), 1);
      EXPECT_EQ(Results(), before);
      EXPECT_EQ(dir.Saved("savedate1"), "1");
    });
  }
}

struct RestoreCase {
  const char* name;
  std::optional<std::string> file;  // "save.ft" before the start; nullopt: none
  int selected;                     // the unit list's selection after the start
  const char* field;                // the value field's text after the start
  Texts shown;
  std::optional<std::string> savedIndex;  // "savt1" after the start
  std::optional<std::string> savedText;   // "savedate1" after the start
  int syntaxErrors;                       // message boxes shown
};
// Shown by its name in test listings, not as bytes.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

const RestoreCase kRestoreCases[] = {
    {"no_file", std::nullopt, Celsius, "", kZeroCelsius, "0", std::nullopt, 0},
    {"valid", "[savedate1]\r\nDATA=300\r\n[savt1]\r\nDATA=2\r\n", Kelvin, "300",
     {"26.84", "80.31", "300", "540.01", "21.47"}, "2", "300", 0},
    {"lf_endings_and_other_sections", "[savedate]\nDATA=7\n[savt1]\nDATA=1\n[savedate1]\nDATA=212\n",
     Fahrenheit, "212", {"100", "212", "373.16", "671.7", "80"}, "1", "212", 0},
    // Out of range: read as missing, so the first unit with its formula and
    // no message; the restore writes back the unit shown.
    {"index_out_of_range", "[savedate1]\r\nDATA=5\r\n[savt1]\r\nDATA=7\r\n", Celsius, "5",
     {"5", "41", "278.16", "500.7", "4"}, "0", "5", 0},
    {"index_negative", "[savt1]\r\nDATA=-2\r\n", Celsius, "", kZeroCelsius, "0", std::nullopt, 0},
    {"index_not_a_number", "[savt1]\r\nDATA=x\r\n", Celsius, "", kZeroCelsius, "0", std::nullopt,
     0},
    // The field puts back the text it remembered when the restore's first
    // computation read its initial "0".
    {"text_not_a_number", "[savedate1]\r\nDATA=abc\r\n[savt1]\r\nDATA=1\r\n", Fahrenheit, "0",
     kZeroFahrenheit, "1", "abc", 0},
    {"text_unfinished", "[savedate1]\r\nDATA=-\r\n[savt1]\r\nDATA=1\r\n", Fahrenheit, "-",
     kZeroFahrenheit, "1", "-", 0},
};

class Restore : public TemperatureScreen, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, PutsBackTheUnitAndValueAndRecomputes) {
  const RestoreCase& c = GetParam();
  if (c.file) settings.WriteFile(*c.file);
  Start();
  EXPECT_EQ(Input().unitList->Selected(), c.selected);
  EXPECT_EQ(Input().valueField->Text(), c.field);
  EXPECT_EQ(Results(), c.shown);
  EXPECT_EQ(settings.Saved("savt1"), c.savedIndex);
  EXPECT_EQ(settings.Saved("savedate1"), c.savedText);
  ASSERT_EQ(settings.messages.size(), static_cast<size_t>(c.syntaxErrors));
  for (const auto& [text, caption] : settings.messages) {
    EXPECT_EQ(text, kSyntaxErrorAtZero);
    EXPECT_EQ(caption, "String-Debug");
  }
}

INSTANTIATE_TEST_SUITE_P(Temperature, Restore, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemperatureScreen, AnIndexOutOfRangeGoesOnAsTheFirstUnit) {
  settings.WriteFile("[savedate1]\r\nDATA=5\r\n[savt1]\r\nDATA=7\r\n");
  Start();
  Type("50");
  EXPECT_EQ(Results(), Texts({"50", "122", "323.16", "581.7", "40"}));
  Pick(Fahrenheit);
  EXPECT_EQ(Results(), Texts({"10", "50", "283.16", "509.7", "8"}));
  EXPECT_EQ(settings.Saved("savt1"), "1");
  EXPECT_TRUE(settings.messages.empty());
}

TEST_F(TemperatureScreen, ARestartShowsTheLastValueAndUnitAndCloseWritesNothing) {
  Start();
  Pick(Reaumur);
  Type("36.60");
  const Texts shown = Results();
  const std::optional<std::string> fileAtLastChange = settings.SavedText();
  Stop();
  EXPECT_EQ(settings.SavedText(), fileAtLastChange);
  EXPECT_EQ(settings.Saved("savedate1"), "36.6");
  EXPECT_EQ(settings.Saved("savt1"), "4");

  Start();
  EXPECT_EQ(Input().valueField->Text(), "36.6");
  EXPECT_EQ(Input().unitList->Selected(), Reaumur);
  EXPECT_EQ(Results(), shown);
  EXPECT_EQ(Results(), Texts({"45.75", "114.35", "318.91", "574.05", "36.6"}));
}

TEST_F(TemperatureScreen, RowsAreNamedByTheirUnitsTopToBottom) {
  Start();
  const std::vector<std::string_view> units = {"°С"_cp, "F", "K", "Ранкина"_cp, "°R"_cp};
  const auto& rows = ResultsPanel().rows;
  ASSERT_EQ(rows.size(), units.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k].label->Caption(), units[k]);
    EXPECT_EQ(rows[k].field->accessibleName, units[k]);
    EXPECT_TRUE(rows[k].field->ReadOnly);
    if (k > 0) {
      EXPECT_GT(rows[k].field->bounds.top, rows[k - 1].field->bounds.top);
    }
    // The label sits on its field's line, to the right of it.
    EXPECT_LT(rows[k].label->bounds.top - rows[k].field->bounds.top, 10);
    EXPECT_GT(rows[k].label->bounds.left,
              rows[k].field->bounds.left + rows[k].field->bounds.width);
  }
  // "°С" ends in the Cyrillic Es, "°R" in the Latin R.
  EXPECT_EQ(rows[0].label->Caption(), "\xB0\xD1");
  EXPECT_EQ(rows[4].label->Caption(), "\xB0R");
}

TEST_F(TemperatureScreen, TheFormulaListIsNeverSeenAndTheRestIs) {
  Start();
  temperature::InputPanel& input = Input();
  for (ElControl* child : input.frame->Children()) {
    const bool isFieldOrList = child == input.valueField || child == input.unitList;
    EXPECT_EQ(child->IsShown(), isFieldOrList);
  }
  for (ElControl* child : ResultsPanel().frame->Children()) EXPECT_TRUE(child->IsShown());
}

}  // namespace
}  // namespace kv::test
