// The keyboard on the real widgets: a decimal comma, pasted text, numbers
// beyond the range, the Tab order of each tab, the tab-switching keys, the
// calculator's keys, and what a screen reader hears of a result row.
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/FieldLabels.h"
#include "qt/FrontEnd.h"
#include "qt/LinkButtonView.h"
#include "qt/ListViews.h"
#include "qt/QtTestSupport.h"
#include "qt/TabView.h"
#include "qt/ViewBase.h"
#include "shell/MainWindowScheme.h"
#include "KeyboardTable.h"
#include "support/MainWindowLayout.h"

namespace kv {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    Main().activateWindow();
    WaitFor([this] { return QApplication::activeWindow() == &Main(); }, 2000);
  }

  FormView& Main() { return frontEnd.MainView(); }
  EditView* FieldOfTab(int tab) {
    return dynamic_cast<EditView*>(ViewBase::WidgetOf(program.Scheme().ValueField(tab)));
  }
  QString Row(const char* unit) {
    EditView* field = EditNamed(Main(), QString::fromUtf8(unit));
    return field != nullptr ? field->text() : QStringLiteral("<none>");
  }
  QWidget* Focused() { return Main().focusWidget(); }
  void Clear(EditView* field) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
  }
  QPushButton* Button(const char* caption) {
    for (QPushButton* b : Main().findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption) && b->isVisible()) return b;
    return nullptr;
  }

  TestPlatform platform;
  QtFrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
};

// «2,5» typed, «2,5» pasted and the keypad's decimal key all give the
// rows of 2.5, never of 25.
TEST_F(KeyboardTest, ADecimalCommaIsThePoint) {
  struct Case {
    const char* name;
    std::function<void(EditView*)> enter;
  };
  const Case cases[] = {
      {"typed", [](EditView* f) { QTest::keyClicks(f, "2,5"); }},
      {"pasted", [](EditView* f) {
         QGuiApplication::clipboard()->setText(QStringLiteral(" 2,5\r\n"));
         QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
       }},
      {"keypad decimal key", [](EditView* f) {
         QTest::keyClick(f, Qt::Key_2);
         // On a layout whose keypad key types a character that is no
         // decimal sign the model knows (here the Arabic one).
         QTest::sendKeyEvent(QTest::Click, f, Qt::Key_Period, QString(QChar(0x066B)),
                             Qt::KeypadModifier);
         QTest::keyClick(f, Qt::Key_5);
       }},
  };
  EditView* field = FieldOfTab(PressureTab);
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(field);
    c.enter(field);
    EXPECT_EQ(field->text(), QStringLiteral("2.5"));
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_EQ(Row("мбар"), QStringLiteral("2500"));
    EXPECT_EQ(Row("мм.рт.ст."), QStringLiteral("1875.15393961414"));
  }
}

// Typing takes what pasting takes: the blank, no-break or narrow no-break
// space between digit groups, the decimal comma; a second minus is ignored.
// After each key: the field's text and the row "мбар" (the unit is бар).
TEST_F(KeyboardTest, TypingTakesDigitGroupsAndIgnoresASecondMinus) {
  struct Step {
    const char* shown;
    const char* millibar;
  };
  const struct {
    const char16_t* keys;
    std::vector<Step> steps;
  } cases[] = {
      {u"1 234,5",
       {{"1", "1000"}, {"1 ", "1000"}, {"12", "12000"}, {"123", "123000"}, {"1234", "1234000"},
        {"1234.", "1234000"}, {"1234.5", "1234500"}}},
      {u"1\u00A0234,5",
       {{"1", "1000"}, {"1 ", "1000"}, {"12", "12000"}, {"123", "123000"}, {"1234", "1234000"},
        {"1234.", "1234000"}, {"1234.5", "1234500"}}},
      {u"1\u202F234,5",
       {{"1", "1000"}, {"1 ", "1000"}, {"12", "12000"}, {"123", "123000"}, {"1234", "1234000"},
        {"1234.", "1234000"}, {"1234.5", "1234500"}}},
      {u"--5", {{"-", "0"}, {"-", "0"}, {"-5", "-5000"}}},
  };
  EditView* field = FieldOfTab(PressureTab);
  ASSERT_NE(field, nullptr);
  for (const auto& c : cases) {
    const QString keys = QString::fromUtf16(c.keys);
    SCOPED_TRACE(keys.toStdString());
    ASSERT_EQ(static_cast<size_t>(keys.size()), c.steps.size());
    Clear(field);
    for (qsizetype k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(k);
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(keys[k]), Qt::NoModifier);
      EXPECT_EQ(field->text(), QString::fromUtf8(c.steps[k].shown));
      EXPECT_EQ(field->cursorPosition(), field->text().size());
      EXPECT_EQ(Row("мбар"), QString::fromUtf8(c.steps[k].millibar));
    }
  }
}

TEST_F(KeyboardTest, PastedTextLosesItsBlanksAndLineEnds) {
  EditView* field = FieldOfTab(PressureTab);
  Clear(field);
  QGuiApplication::clipboard()->setText(QStringLiteral("2e3\r\n"));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text(), QStringLiteral("2e3"));
  EXPECT_EQ(Row("кПа"), QStringLiteral("200000"));
  // Pasted over the selection «2», then a paste that is no number is undone.
  field->setSelection(0, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("\t5\n"));
  QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(field->text(), QStringLiteral("5e3"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text(), QStringLiteral("5e3"));
  EXPECT_EQ(Row("кПа"), QStringLiteral("500000"));
}

// A pasted number may be written as people write it: digit groups with
// blanks or no-break spaces, the minus sign U+2212, full-width digits, a
// zero-width space; the model takes it before the check.
TEST_F(KeyboardTest, PastedNumbersAsPeopleWriteThem) {
  const struct {
    const char16_t* pasted;
    const char* shown;
    const char* millibar;
  } cases[] = {
      {u"1 234,5", "1234.5", "1234500"},
      {u"1\u00A0000", "1000", "1000000"},
      {u"\u22125", "-5", "-5000"},
      {u"\uFF12\uFF15", "25", "25000"},
      {u"4\u200B2", "42", "42000"},
  };
  EditView* field = FieldOfTab(PressureTab);
  ASSERT_NE(field, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Clear(field);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(Row("мбар"), QString::fromUtf8(c.millibar));
  }
}

TEST_F(KeyboardTest, AValueBeyondTheRangeIsRefused) {
  EditView* field = FieldOfTab(PressureTab);
  Clear(field);
  QTest::keyClicks(field, "1e400");
  EXPECT_EQ(field->text(), QStringLiteral("1e40"));
  EXPECT_EQ(Row("бар"), QStringLiteral("10000000000000000000000000000000000000000"));
  EXPECT_FALSE(Row("МПа").contains(QStringLiteral("INF")));
}

// What takes the focus with each Tab, named as a screen reader names it.
QString NameOf(QWidget* widget) {
  if (qobject_cast<QTabBar*>(widget) != nullptr) widget = widget->parentWidget();
  return widget->accessibleName();
}

TEST_F(KeyboardTest, TabGoesThroughTheWindowAsItIsRead) {
  const std::vector<test::TabReadingOrder> orders = test::ReadingOrders();
  ASSERT_FALSE(orders.empty());
  for (const test::TabReadingOrder& c : orders) {
    SCOPED_TRACE(c.caption);
    const int tab = test::TabCaptioned(program.Scheme(), c.caption);
    ASSERT_GE(tab, 0);
    ClickTab(Main(), tab);
    ASSERT_EQ(Focused(), FieldOfTab(tab));
    std::vector<QString> seen;
    for (size_t i = 0; i <= c.order.size(); ++i) {
      seen.push_back(NameOf(Focused()));
      QTest::keyClick(Focused(), Qt::Key_Tab);
    }
    std::vector<QString> expected;
    for (const std::string& name : c.order) expected.push_back(QString::fromStdString(name));
    expected.push_back(expected.front());  // round to the value field again
    EXPECT_EQ(seen, expected);
  }
}

// The area and power tabs: the same reading order, checked by place: the
// input panel, the left panel top to bottom, the right panel, the link
// button, the tab strip.
TEST_F(KeyboardTest, TabOrderOfEveryTabFollowsThePanels) {
  for (int tab = 0; tab < static_cast<int>(program.Scheme().Screens().size()); ++tab) {
    SCOPED_TRACE(tab);
    ClickTab(Main(), tab);
    std::vector<QWidget*> seen;
    for (QWidget* w = Focused(); seen.empty() || w != seen.front(); w = Focused()) {
      ASSERT_LT(seen.size(), 40u);
      seen.push_back(w);
      QTest::keyClick(w, Qt::Key_Tab);
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[0], FieldOfTab(tab));
    EXPECT_NE(dynamic_cast<ComboView*>(seen[1]), nullptr);
    // The further tab's list of quantities stands where the link button does.
    if (program.Scheme().Screen(tab).Quantities().size() > 1)
      EXPECT_NE(dynamic_cast<ComboView*>(seen[seen.size() - 2]), nullptr);
    else
      EXPECT_NE(dynamic_cast<LinkButtonView*>(seen[seen.size() - 2]), nullptr);
    EXPECT_NE(qobject_cast<QTabBar*>(seen.back()), nullptr);
    QPoint last(-1, -1);
    for (size_t i = 2; i + 2 < seen.size(); ++i) {
      const QPoint at = seen[i]->mapTo(Main().Client(), QPoint());
      SCOPED_TRACE(NameOf(seen[i]).toStdString());
      EXPECT_GT(at.y(), 85) << "a result panel";
      const bool sameColumn = (at.x() < 226) == (last.x() < 226);
      if (last.x() >= 0 && sameColumn) {
        EXPECT_GE(at.y() + 4, last.y()) << "top to bottom";
      } else if (last.x() >= 0) {
        EXPECT_GT(at.x(), 226) << "left panel, then right";
      }
      last = at;
    }
  }
}

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysSwitchTabs) {
  struct Step {
    QKeyCombination keys;
    int tab;
  };
  const int last = static_cast<int>(program.Scheme().Screens().size()) - 1;
  const Step steps[] = {
      {Qt::ControlModifier | Qt::Key_Tab, TemperatureTab},
      {Qt::ControlModifier | Qt::Key_PageDown, AreaTab},
      {Qt::ControlModifier | Qt::Key_PageDown, PowerTab},
      {Qt::ControlModifier | Qt::Key_PageDown, last},
      {Qt::ControlModifier | Qt::Key_Tab, PressureTab},  // round again
      {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab, last},
      {Qt::ControlModifier | Qt::Key_PageUp, PowerTab},
      {Qt::ControlModifier | Qt::Key_PageUp, AreaTab},
  };
  auto* tabs = Main().Client()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab);
    QTest::keyClick(Focused(), step.keys.key(), step.keys.keyboardModifiers());
    EXPECT_EQ(tabs->currentIndex(), step.tab);
    EXPECT_EQ(program.Scheme().tabStrip->Selected(), step.tab);
    EXPECT_EQ(Focused(), FieldOfTab(step.tab)) << "the focus goes to its value field";
  }
  QTest::keyClicks(Focused(), "1");
  EXPECT_EQ(Row("мм2"), QStringLiteral("1")) << "typing goes to the area screen";
}

TEST_F(KeyboardTest, TheCalculatorTakesKeysAndShowsTheButtonPressed) {
  ClickTab(Main(), AreaTab);
  Button("7")->setFocus();
  EditView* display = EditNamed(Main(), QString::fromUtf8("Дисплей калькулятора"));
  ASSERT_NE(display, nullptr);
  struct Case {
    const char* keys;  // characters; E Enter, X Escape, D Delete
    const char* shown;
  };
  const Case cases[] = {
      {"12+3=", "15"},     {"X", "0"},          {"1,5*2E", "3"}, {"D", "0"},
      {"9/4=", "2.25"},    {"X7-2=", "5"},      {"=", "2"},  // 7 - 5 again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    for (const char* k = c.keys; *k != '\0'; ++k) {
      QWidget* target = Focused();
      switch (*k) {
        case 'E': QTest::keyClick(target, Qt::Key_Return); break;
        case 'X': QTest::keyClick(target, Qt::Key_Escape); break;
        case 'D': QTest::keyClick(target, Qt::Key_Delete); break;
        default: QTest::keyClick(target, *k); break;
      }
    }
    EXPECT_EQ(display->text(), QString::fromUtf8(c.shown));
  }
  // From the display too, and the button is shown pressed for a moment.
  display->setFocus();
  QTest::keyClick(display, Qt::Key_Escape);
  QTest::keyClick(display, '8');
  EXPECT_EQ(display->text(), QStringLiteral("8"));
  EXPECT_TRUE(Button("8")->isDown());
  EXPECT_TRUE(WaitFor([&] { return !Button("8")->isDown(); }, 1000));
  QTest::keyClick(display, Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter
  EXPECT_EQ(display->text(), QStringLiteral("-8")) << "0 - 8: the last formula, cleared operands";
}

TEST_F(KeyboardTest, KeysInTheValueFieldStillTypeThere) {
  ClickTab(Main(), TemperatureTab);
  EditView* display = EditNamed(Main(), QString::fromUtf8("Дисплей калькулятора"));
  QTest::keyClicks(FieldOfTab(TemperatureTab), "-4");
  QTest::keyClick(FieldOfTab(TemperatureTab), Qt::Key_Return);
  EXPECT_EQ(FieldOfTab(TemperatureTab)->text(), QStringLiteral("-4"));
  EXPECT_EQ(display->text(), QStringLiteral("0"));
}

// The unit beside a result field names the field; a screen reader hears it
// there, not once more as a label of its own.
TEST_F(KeyboardTest, AUnitLabelIsReadOnlyAsItsFieldsName) {
  EditView* field = EditNamed(Main(), QString::fromUtf8("мбар"));
  ASSERT_NE(field, nullptr);
  QLabel* label = nullptr;
  for (QLabel* l : field->parentWidget()->findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8("мбар")) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(IsFieldLabel(label));
  EXPECT_EQ(label->buddy(), field);
  QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
  ASSERT_NE(heard, nullptr);
  EXPECT_TRUE(heard->state().invisible) << "left out of the reading";
  QAccessibleInterface* fieldHeard = QAccessible::queryAccessibleInterface(field);
  EXPECT_EQ(fieldHeard->text(QAccessible::Name), QString::fromUtf8("мбар"));
  EXPECT_FALSE(fieldHeard->state().invisible);
  // A label that names no field is read as before.
  ClickTab(Main(), AreaTab);
  for (QLabel* l : Main().findChildren<QLabel*>()) {
    if (l->accessibleName() != QString::fromUtf8("Первое число")) continue;
    EXPECT_FALSE(IsFieldLabel(l));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(l)->state().invisible);
  }
}

}  // namespace
}  // namespace kv
