// What the pressure, area and power screens do alike, one table over the
// three: the start on a given "save.ft", a restart, the order in which a
// keystroke's effects happen, and where each control stands and what it is
// called. Each screen's own behaviour is in its own file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Cp1251.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenPanels.h"
#include "settings/IniText.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

// A result panel: where it stands, its caption and its rows' places.
struct ResultPanelCase {
  PanelPlace place;
  std::string_view caption;
  Bounds frame;
  std::vector<RowPlace> rows;
};

struct FactorScreenCase {
  const ScreenPlan* plan;
  ExpectedResults expected;
  const char* valueSection;
  const char* unitSection;
  // The result panels in the order of `expected`'s texts.
  std::vector<ResultPanelCase> panels;

  // The top of the value field and the unit list in the input panel, the
  // number of units, and one unit's name by its position.
  int inputTop;
  size_t units;
  int namedUnit;
  std::string_view unitName;

  // Restart: `typed` in `unit`, typed before the unit is picked or after.
  bool typedFirst;
  const char* typed;
  int unit;

  // "1" stands in the field, "2" is typed: the rows' labels in the order
  // their fields change, and what the value's section holds at the first.
  std::vector<std::string_view> effects;
  const char* savedAtFirstEffect;

  std::vector<RestoreCase> restores;
};

void PrintTo(const FactorScreenCase& c, std::ostream* os) { *os << c.plan->name; }

const FactorScreenCase kScreens[] = {
    {
        &kPressureScreen,
        PressureResults,
        "savedate",
        "savt",
        {{PanelPlace::RightResults,
          "Единицы СИ"_cp,
          {228, 89, 220, 200},
          {{20, 150, 25, 22},
           {51, 150, 55, 30},
           {80, 150, 85, 36},
           {110, 150, 115, 18},
           {140, 150, 145, 24},
           {170, 150, 175, 27}}},
         {PanelPlace::LeftResults,
          "Инженерные единицы"_cp,
          {13, 89, 211, 200},
          {{20, 144, 25, 61},
           {50, 144, 55, 44},
           {80, 144, 85, 46},
           {110, 144, 115, 52},
           {140, 144, 145, 50},
           {170, 144, 175, 43}}}},
        // The pressure value field and unit list stand one pixel higher than
        // on the area and power screens.
        19,
        12,
        6,
        "мм.рт.ст."_cp,
        true,
        "2.5",
        10,  // кг/см2
        // The SI panel (бар, мбар, мкбар, Па, then МПа before кПа) before the
        // engineering panel; the value is computed before it is written.
        {"бар"_cp, "мбар"_cp, "мкбар"_cp, "Па"_cp, "МПа"_cp, "кПа"_cp, "мм.рт.ст."_cp, "ммВС"_cp,
         "мВС"_cp, "кг/мм2"_cp, "кг/см2"_cp, "атм"_cp},
        "1",
        {
            // The restore writes the unit shown, with a file or without.
            {"no file", nullptr, "", 0, "0", "0", nullptr},
            {"valid file", "[savedate]\r\nDATA=2.5\r\n[savt]\r\nDATA=6\r\n", "2.5", 6, "2.5", "6",
             "2.5"},
            {"LF line ends", "[savt]\nDATA=11\n[savedate]\nDATA=-3\n", "-3", 11, "-3", "11", "-3"},
            // A unit outside the list reads as missing: the first unit.
            {"index past the end", "[savt]\r\nDATA=12\r\n[savedate]\r\nDATA=3\r\n", "3", 0, "3",
             "0", "3"},
            {"negative index", "[savt]\r\nDATA=-1\r\n[savedate]\r\nDATA=3\r\n", "3", 0, "3", "0",
             "3"},
            {"index not a number", "[savt]\r\nDATA=x\r\n[savedate]\r\nDATA=4\r\n", "4", 0, "4",
             "0", "4"},
            {"text not a number", "[savt]\r\nDATA=1\r\n[savedate]\r\nDATA=abc\r\n", "0", 1, "0",
             "1", "abc"},
            {"unfinished text", "[savt]\r\nDATA=2\r\n[savedate]\r\nDATA=1e\r\n", "1e", 2, "0", "2",
             "1e"},
            {"capital exponent", "[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=1E3\r\n", "1E3", 0, "1000",
             "0", "1000"},
            {"value only", "[savedate]\r\nDATA=7\r\n", "7", 0, "7", "0", "7"},
        },
    },
    {
        &kAreaScreen,
        AreaResults,
        "savedate3",
        "savt3",
        {{PanelPlace::LeftResults,
          "Площадь"_cp,
          {13, 89, 211, 200},
          // Every label stands at left 150.
          {{20, 150, 25, 26},
           {50, 150, 55, 24},
           {80, 150, 85, 18},
           {110, 150, 115, 24},
           {140, 150, 145, 10},
           {170, 150, 170, 15}}}},
        20,
        6,
        3,
        "квадратный километр "_cp,  // the space is kept
        false,
        "250",
        1,
        // The rows top to bottom, the received value first; the value is
        // written before the recomputation.
        {"мм2"_cp, "см2"_cp, "м2"_cp, "км2"_cp, "а"_cp, "га"_cp},
        "2",
        {
            // Restoring the unit alone computes nothing, and writes nothing.
            {"no file", nullptr, "", 0, nullptr, nullptr, nullptr},
            {"valid file", "[savt3]\r\nDATA=3\r\n[savedate3]\r\nDATA=0.5\r\n", "0.5", 3, "0.5", "3",
             "0.5"},
            {"unit only", "[savt3]\r\nDATA=4\r\n", "", 4, nullptr, "4", nullptr},
            // A unit outside the list reads as missing: the first unit.
            {"index past the end", "[savt3]\r\nDATA=6\r\n[savedate3]\r\nDATA=2\r\n", "2", 0, "2",
             "0", "2"},
            {"negative index", "[savt3]\r\nDATA=-4\r\n[savedate3]\r\nDATA=2\r\n", "2", 0, "2", "0",
             "2"},
            {"index past the end, no value", "[savt3]\r\nDATA=6\r\n", "", 0, nullptr, "6", nullptr},
            {"text not a number", "[savt3]\r\nDATA=1\r\n[savedate3]\r\nDATA=1,5\r\n", "", 1,
             nullptr, "1", "1,5"},
            {"unfinished text", "[savt3]\r\nDATA=1\r\n[savedate3]\r\nDATA=.\r\n", ".", 1, nullptr,
             "1", "."},
            {"capital exponent", "[savt3]\r\nDATA=2\r\n[savedate3]\r\nDATA=2E2\r\n", "2E2", 2, "200",
             "2", "200"},
        },
    },
    {
        &kPowerScreen,
        PowerResults,
        "savedate4",
        "savt4",
        {{PanelPlace::LeftResults,
          "Мощность"_cp,
          {13, 89, 211, 200},
          {{20, 140, 20, 45},
           {50, 141, 55, 47},
           {80, 141, 85, 51},
           {110, 141, 110, 53},
           {140, 141, 140, 50},
           {170, 141, 175, 16}}},
         {PanelPlace::RightResults,
          "Мощность"_cp,
          {228, 89, 220, 200},
          {{20, 144, 20, 22},
           {51, 144, 50, 25},
           {80, 144, 80, 44},
           {110, 144, 110, 46},
           {140, 144, 140, 43},
           {170, 144, 170, 49}}}},
        20,
        12,
        6,
        "кВт"_cp,
        false,
        "2.5",
        6,  // кВт
        // The right panel is reached first (Outputs[0]), each panel top to
        // bottom; the value is computed before it is written.
        {"кВт"_cp, "МВт"_cp, "Дж/сек"_cp, "Дж/мин"_cp, "Дж/час"_cp, "кДж/час"_cp, "кал/сек"_cp,
         "кал/мин"_cp, "ккал/сек"_cp, "ккал/мин"_cp, "Гкал/час"_cp, "Вт"_cp},
        "1",
        {
            {"no file", nullptr, "", 0, nullptr, nullptr, nullptr},
            {"valid file", "[savedate4]\r\nDATA=2.5\r\n[savt4]\r\nDATA=6\r\n", "2.5", 6, "2.5", "6",
             "2.5"},
            // A unit outside the list reads as missing: the first unit.
            {"index past the end", "[savedate4]\r\nDATA=2\r\n[savt4]\r\nDATA=12\r\n", "2", 0, "2",
             "0", "2"},
            {"negative index", "[savedate4]\r\nDATA=2\r\n[savt4]\r\nDATA=-1\r\n", "2", 0, "2", "0",
             "2"},
            {"text not a number", "[savedate4]\r\nDATA=x1\r\n[savt4]\r\nDATA=3\r\n", "", 3, nullptr,
             "3", "x1"},
            {"empty text", "[savedate4]\r\nDATA=\r\n[savt4]\r\nDATA=3\r\n", "", 3, nullptr, "3", ""},
            {"capital exponent", "[savedate4]\r\nDATA=1E3\r\n[savt4]\r\nDATA=5\r\n", "1E3", 5,
             "1000", "5", "1000"},
        },
    },
};

class FactorScreen : public ScreenTest, public ::testing::WithParamInterface<FactorScreenCase> {
 protected:
  FactorScreen() : ScreenTest(*GetParam().plan) {}

  // The rows of the panels in the table's order.
  std::vector<std::string> Results() const override {
    std::vector<std::string> texts;
    for (const ResultPanelCase& panel : GetParam().panels)
      for (const std::string& text : FieldTexts(Screen().ResultPanel(panel.place)->rows))
        texts.push_back(text);
    return texts;
  }
};

// What a start shows for a given "save.ft" (the file's text, or none).
TEST_P(FactorScreen, RestoreAtStart) {
  const FactorScreenCase& c = GetParam();
  const std::vector<std::string> zeros(c.expected("0", 0).size(), "0");
  ExpectRestores(c.restores, c.expected, zeros, c.valueSection, c.unitSection);
}

TEST_P(FactorScreen, RestartBringsBackValueAndUnit) {
  const FactorScreenCase& c = GetParam();
  Start();
  if (c.typedFirst) Type(c.typed);
  Pick(c.unit);
  if (!c.typedFirst) Type(c.typed);
  Restart();
  EXPECT_EQ(Field(), c.typed);
  EXPECT_EQ(Unit(), c.unit);
  EXPECT_EQ(Results(), c.expected(c.typed, c.unit));
  EXPECT_EQ(settings.Saved(c.valueSection), c.typed);
  EXPECT_EQ(settings.Saved(c.unitSection), IntToText(c.unit));
}

// Effects happen in the order of the hubs' outputs.
TEST_P(FactorScreen, OrderOfEffects) {
  const FactorScreenCase& c = GetParam();
  Start();
  Type("1");
  EffectLog log;
  Watch(Screen().Rows(), c.valueSection, log);
  Type("2");
  EXPECT_EQ(log.order, c.effects);
  ASSERT_FALSE(log.savedWhenShown.empty());
  EXPECT_EQ(log.savedWhenShown.front(), c.savedAtFirstEffect);
  EXPECT_EQ(settings.Saved(c.valueSection), "2");
}

// Places from the screens' tables; only the value field, the unit list and
// the result rows are seen, the factor stores lie below their frames.
TEST_P(FactorScreen, LayoutAndNames) {
  const FactorScreenCase& c = GetParam();
  Start();
  const InputPanelScheme* input = Screen().InputPanel();
  EXPECT_EQ(input->frame->Caption, "Ввод исходных данных"_cp);
  EXPECT_EQ(valueField->accessibleName, "Ввод исходных данных"_cp);
  ASSERT_EQ(unitList->Items().size(), c.units);
  EXPECT_EQ(unitList->Items()[c.namedUnit], c.unitName);
  EXPECT_EQ(ShownChildren(input->frame), (std::vector<ElControl*>{valueField, unitList}));
  ExpectInputPanelLook(input->frame, valueField, unitList, c.inputTop);
  EXPECT_EQ(Screen().ResultPanels().size(), c.panels.size());
  for (const ResultPanelCase& panel : c.panels) {
    const ResultPanelScheme* shown = Screen().ResultPanel(panel.place);
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE(Cp1251ToUtf8(shown->frame->Caption));
    EXPECT_EQ(shown->frame->Caption, panel.caption);
    ExpectRowPlaces(shown->rows, panel.rows);
    ExpectResultPanelLook(shown->frame, panel.frame, shown->rows);
    EXPECT_EQ(ShownChildren(shown->frame), RowControls(shown->rows));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FactorScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.plan->name); });

}  // namespace
}  // namespace kv::test
