// Each screen through its real widgets: pick a unit in the real list, type
// into the real value field, read the real result fields.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/FrontEnd.h"
#include "qt/ListViews.h"
#include "qt/QtTestSupport.h"
#include "qt/ViewBase.h"
#include "shell/MainWindowScheme.h"

namespace kv {
namespace {

// Each test gets a new platform, front end and program; the members are built in declaration
// order, and each takes the one above it, so that order must stay.
class ScreensTest : public ::testing::Test {
 protected:
  // The value field of `tab` with `unit` picked in its list, as a user
  // picks it with the keyboard.
  EditView* PrepareTab(int tab, const char* unit) {
    ClickTab(frontEnd.MainView(), tab);
    // Relies on ClickTab leaving the focus in the tab's value field.
    auto* field = dynamic_cast<EditView*>(frontEnd.MainView().focusWidget());
    if (field == nullptr) return nullptr;
    // The unit list is looked up among the value field's siblings on the same panel.
    auto* list = field->parentWidget()->findChild<ComboView*>();
    const int index = list != nullptr ? list->findText(QString::fromUtf8(unit)) : -1;
    if (index < 0) return nullptr;
    // Home, then Down `index` times, makes the choice through the list's own key handling; e.g. a
    // unit at index 2 takes Home and two Downs.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    // The focus goes back to the field so that the keys typed next reach it.
    field->setFocus();
    return field;
  }

  TestPlatform platform;
  QtFrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
};

// `unit` is the accessible name of a result field, `shown` the text it must hold.
struct Row {
  const char* unit;
  const char* shown;
};

// `screen` names the test instance, `typed` is what goes into the value field once `unit` is
// picked.
struct ScreenCase {
  const char* screen;
  int tab;
  const char* unit;
  const char* typed;
  std::vector<Row> rows;
};

// What the window shows by default: the exact definitions' digits.
const ScreenCase kScreenCases[] = {
    {"Pressure", PressureTab, "бар", "2",
     {{"бар", "2"}, {"мбар", "2000"}, {"мкбар", "2000000"}, {"Па", "200000"},
      {"кПа", "200"}, {"МПа", "0.2"}, {"мм.рт.ст.", "1500.12315169131"},
      {"ммВС", "20394.3242595586"}, {"мВС", "20.3943242595586"},
      {"кг/мм2", "0.0203943242595586"}, {"кг/см2", "2.03943242595586"},
      {"атм", "1.97384653343203"}}},
    {"Temperature", TemperatureTab, "градус Фаренгейта", "100",
     {{"°С", "37.78"}, {"F", "100"}, {"K", "310.93"}, {"Ранкина", "559.67"}, {"°R", "30.22"}}},
    {"Area", AreaTab, "гектар", "1",
     {{"мм2", "10000000000"}, {"см2", "100000000"}, {"м2", "10000"}, {"км2", "0.01"},
      {"а", "100"}, {"га", "1"}}},
    {"Power", PowerTab, "кал/сек", "1",
     {{"кал/сек", "1"}, {"кал/мин", "60"}, {"ккал/сек", "0.001"}, {"ккал/мин", "0.06"},
      {"Гкал/час", "0.0000036"}, {"Вт", "4.1868"}, {"кВт", "0.0041868"},
      {"МВт", "0.0000041868"}, {"Дж/сек", "4.1868"}, {"Дж/мин", "251.208"},
      {"Дж/час", "15072.48"}, {"кДж/час", "15.07248"}}},
};

class ScreenTypingTest : public ScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTypingTest, TypingShowsEveryUnit) {
  const ScreenCase& c = GetParam();
  EditView* field = PrepareTab(c.tab, c.unit);
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, c.typed);
  EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
  for (const Row& row : c.rows) {
    EditView* result = EditNamed(frontEnd.MainView(), QString::fromUtf8(row.unit));
    ASSERT_NE(result, nullptr) << row.unit;
    EXPECT_EQ(result->text(), QString::fromUtf8(row.shown)) << row.unit;
    // Caret 0 means the text is shown from its start, not scrolled to its end.
    EXPECT_EQ(result->cursorPosition(), 0) << "shown from its first digit";
  }
}

// Names each instance by its screen, e.g. "Pressure".
INSTANTIATE_TEST_SUITE_P(Screens, ScreenTypingTest, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.screen); });

// The calculator panel (temperature and area tabs): its real buttons and
// its real display and first-operand line.
TEST_F(ScreensTest, TheCalculatorWorksThroughItsButtons) {
  ClickTab(frontEnd.MainView(), AreaTab);
  auto button = [&](const char* caption) {
    for (QPushButton* b : frontEnd.MainView().findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption) && b->isVisible()) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  // 12 + 3 = gives 15 on the display.
  for (const char* key : {"1", "2", "+", "3", "="}) {
    QPushButton* b = button(key);
    ASSERT_NE(b, nullptr) << key;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  EditView* display = EditNamed(frontEnd.MainView(), QString::fromUtf8("Дисплей калькулятора"));
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->text(), QStringLiteral("15"));
  EXPECT_EQ(display->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ScreensTest, TheValueFieldUndoesWhatCannotBecomeANumber) {
  struct Case {
    const char* typed;
    const char* shown;
    int caret;
  };
  const Case cases[] = {
      {"1a", "1", 1},
      {"1,5", "1.5", 3},  // a decimal comma is the point
      {"1.5,", "1.5", 3},  // a second point is undone
      {"-", "-", 1},     // may still become a number: stands
      {"1E3", "1E3", 3},
      {"2漢", "2", 1},    // no Windows-1251 form
  };
  EditView* field = PrepareTab(PressureTab, "бар");
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from an empty field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (QChar typed : QString::fromUtf8(c.typed))  // also what is not ASCII
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(typed), Qt::NoModifier);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(field->cursorPosition(), c.caret);
  }
}

TEST_F(ScreensTest, AnUndoneKeystrokePutsTheCaretWhereTheLastNumberLeftIt) {
  EditView* field = PrepareTab(PressureTab, "бар");
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, "12");
  // Home puts the caret at 0 before the rejected "x".
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, "x");
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  // The caret goes back to 2, where "12" left it, not to where "x" was typed.
  EXPECT_EQ(field->cursorPosition(), 2);
  // The result still shows the conversion of 12 bar.
  EXPECT_EQ(EditNamed(frontEnd.MainView(), QString::fromUtf8("мбар"))->text(),
            QStringLiteral("12000"));
}

TEST_F(ScreensTest, FirstStartShowsAnEmptyValueFieldAndZeros) {
  auto* field = dynamic_cast<EditView*>(frontEnd.MainView().focusWidget());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), QString());
  // Before anything is typed, a result field shows "0".
  EXPECT_EQ(EditNamed(frontEnd.MainView(), QString::fromUtf8("кПа"))->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace kv
