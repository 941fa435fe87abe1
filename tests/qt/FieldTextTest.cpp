// What a user gets out of a field: a double click selects the whole
// number, Copy in a result field copies all of it, and a text too wide for
// its field shows an ellipsis where it is cut and is whole in the tip.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <fstream>

#include "qt/BasicViews.h"
#include "qt/FrontEnd.h"
#include "qt/ListViews.h"
#include "qt/QtTestSupport.h"
#include "qt/ToolTips.h"
#include "qt/ViewBase.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/MainWindowScheme.h"

namespace kv {
namespace {

class FieldTextTest : public ::testing::Test {
 protected:
  FieldTextTest() {
    Main().activateWindow();
    WaitFor([this] { return QApplication::activeWindow() == &Main(); }, 2000);
  }

  FormView& Main() { return frontEnd.MainView(); }
  EditView* ValueField() {
    return dynamic_cast<EditView*>(ViewBase::WidgetOf(program.Scheme().ValueField(PressureTab)));
  }
  EditView* Row(const char* unit) { return EditNamed(Main(), QString::fromUtf8(unit)); }
  void Type(const char* text) {
    EditView* field = ValueField();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }

  TestPlatform platform;
  QtFrontEnd frontEnd{platform};
  RunningProgram program{platform, frontEnd};
};

// The x of the middle of character `index` of the field's text.
int XOfCharacter(const EditView& field, int index) {
  const QFontMetrics metrics = field.fontMetrics();
  const QString text = field.text();
  return metrics.horizontalAdvance(text.left(index)) + metrics.horizontalAdvance(text.at(index)) / 2 +
         4;  // frame and margin before the text
}

TEST_F(FieldTextTest, ADoubleClickSelectsTheWholeNumber) {
  struct Case {
    const char* typed;
    const char* unit;  // the row clicked; nullptr: the value field
    const char* shown;
  };
  const Case cases[] = {
      {"1.87516", "мбар", "1875.16"},
      {"1e-10", "бар", "0.0000000001"},
      {"-2.5", "кПа", "-250"},
      {"0.0000000001", nullptr, "0.0000000001"},
      {"-1.5e3", nullptr, "-1.5e3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.typed);
    EditView* field = c.unit != nullptr ? Row(c.unit) : ValueField();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), QString::fromUtf8(c.shown));
    // On the first character, after the point and on the last one.
    for (int index : {0, static_cast<int>(field->text().size()) - 2, static_cast<int>(field->text().size()) - 1}) {
      field->deselect();
      QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(XOfCharacter(*field, index), field->height() / 2));
      EXPECT_EQ(field->selectedText(), field->text()) << "at character " << index;
    }
  }
}

TEST_F(FieldTextTest, CopyInAResultFieldCopiesItsWholeText) {
  Type("1.87516");
  EditView* field = Row("мбар");
  ASSERT_NE(field, nullptr);
  QClipboard* clipboard = QGuiApplication::clipboard();
  struct Case {
    const char* how;
    std::function<void()> select;
    const char* copied;
  };
  const Case cases[] = {
      {"clicked, nothing selected", [&] { QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(XOfCharacter(*field, 2), 8)); }, "1875.16"},
      {"caret at the end", [&] { field->setCursorPosition(7); }, "1875.16"},
      {"a part selected", [&] { field->setSelection(0, 4); }, "1875"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    clipboard->setText(QStringLiteral("old"));
    field->setFocus();
    field->deselect();
    c.select();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.copied));
  }
  // In the value field Copy copies only what is selected, as anywhere.
  ValueField()->setFocus();
  ValueField()->deselect();
  clipboard->setText(QStringLiteral("old"));
  QTest::keyClick(ValueField(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("old"));
}

// The standard menu of a field speaks Russian, as the window does, and its
// "Copy" copies a result whole.
TEST_F(FieldTextTest, AFieldsMenuIsRussianAndCopiesAResult) {
  Type("1.87516");
  EditView* field = Row("мбар");
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->deselect();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &event);
  QMenu* menu = nullptr;
  WaitFor([&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<QMenu*>(widget); shown != nullptr && shown->isVisible()) menu = shown;
    return menu != nullptr;
  }, 2000);
  ASSERT_NE(menu, nullptr);
  QAction* copy = nullptr;
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    QString text = action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    texts << text;
    if (text == QString::fromUtf8("Копировать")) copy = action;
  }
  for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
    EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Выделить всё"))) << texts.join(QLatin1Char('|')).toStdString();
  ASSERT_NE(copy, nullptr) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(copy->isEnabled()) << "a result is copied whole with nothing selected";
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  copy->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1875.16"));
  menu->close();
}

// The rows of the text colour that hold ink in the columns [from, to) of `image`.
int InkHeight(const QImage& image, int from, int to, QColor ink) {
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
              std::abs(pixel.blue() - ink.blue()) < 120) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  return bottom < 0 ? 0 : bottom - top + 1;
}

// The ink at the start and at the end of a field as it is drawn.
struct Ends {
  int start;
  int end;
  int digit;  // of the whole text: a digit's
};
Ends InkAtTheEnds(EditView& field) {
  const QImage image = field.grab().toImage();
  const QColor ink = field.palette().color(QPalette::Text);
  const int mark = field.fontMetrics().horizontalAdvance(QChar(0x2026));
  return {InkHeight(image, 3, 3 + mark, ink), InkHeight(image, field.width() - 3 - mark, field.width() - 3, ink),
          InkHeight(image, 0, field.width(), ink)};
}

TEST_F(FieldTextTest, ACutResultShowsAnEllipsisAndIsWholeInItsTip) {
  struct Case {
    const char* typed;
    const char* unit;
    bool cut;
  };
  const Case cases[] = {
      {"1e-15", "кг/мм2", true},  // «0.0000000000000000102» and more
      {"1e20", "мкбар", true},
      {"1e20", "бар", true},
      {"2", "мкбар", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.unit);
    Type(c.typed);
    EditView* field = Row(c.unit);
    ASSERT_NE(field, nullptr);
    field->clearFocus();
    EXPECT_EQ(field->TextCut(), c.cut) << field->text().toStdString();
    EXPECT_EQ(ToolTipManager::Instance().TextOf(field), c.cut ? field->text() : QString());
    const Ends ends = InkAtTheEnds(*field);
    EXPECT_GT(ends.start, ends.digit / 2) << "the text starts with a digit";
    if (c.cut) {
      EXPECT_LT(ends.end, ends.digit / 2) << "low dots at the end, no digit";
    }
    // A result is copied whole, cut or not.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), field->text());
  }
}

TEST_F(FieldTextTest, TheTipOfACutFieldShowsTheWholeText) {
  Type("1e-15");
  EditView* field = Row("кг/мм2");
  ASSERT_NE(field, nullptr);
  const QPoint at(10, 10);
  QEnterEvent enter(at, field->mapToGlobal(QPointF(at)), field->mapToGlobal(QPointF(at)));
  QApplication::sendEvent(field, &enter);
  ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_EQ(QToolTip::text(), field->text());
  QToolTip::hideText();
}

// A number too long for the value field, typed: while the user edits it
// the field scrolls to the caret and marks nothing, so the digits just
// typed are all in sight; once the focus has gone the hidden start is
// marked. Whole in the tip either way.
TEST_F(FieldTextTest, TheValueFieldBeingEditedScrollsToTheCaretUnmarked) {
  Type("123456789");
  EditView* field = ValueField();
  ASSERT_TRUE(field->hasFocus());
  ASSERT_TRUE(field->TextCut());
  EXPECT_EQ(ToolTipManager::Instance().TextOf(field), QStringLiteral("123456789"));
  Ends ends = InkAtTheEnds(*field);
  EXPECT_GT(ends.start, ends.digit / 2) << "a digit at the start, no dots";
  EXPECT_GT(ends.end, ends.digit / 2) << "the last digit at the caret";
  field->clearFocus();
  ends = InkAtTheEnds(*field);
  EXPECT_LT(ends.start, ends.digit / 2) << "low dots at the start";
  EXPECT_GT(ends.end, ends.digit / 2);
}

// The calculator's first-number line cuts a long number as the result
// fields do: its first digits and an ellipsis at the end, whole in its tip
// and for a screen reader.
TEST_F(FieldTextTest, ACutFirstNumberIsMarkedAndWholeInItsTip) {
  ClickTab(Main(), TemperatureTab);
  QPushButton* nine = nullptr;
  QPushButton* plus = nullptr;
  for (QPushButton* b : Main().findChildren<QPushButton*>()) {
    if (!b->isVisible()) continue;
    if (b->text() == QStringLiteral("9")) nine = b;
    if (b->text() == QStringLiteral("+")) plus = b;
  }
  ASSERT_NE(nine, nullptr);
  ASSERT_NE(plus, nullptr);
  auto* line = dynamic_cast<LabelView*>(
      ViewBase::WidgetOf(program.Scheme().CalculatorPanel()->firstOperand));
  ASSERT_NE(line, nullptr);
  QPushButton* clear = nullptr;
  for (QPushButton* b : Main().findChildren<QPushButton*>())
    if (b->isVisible() && b->text() == QStringLiteral("CE")) clear = b;
  ASSERT_NE(clear, nullptr);
  QTest::mouseClick(nine, Qt::LeftButton);
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_FALSE(line->CaptionCut());
  EXPECT_EQ(ToolTipManager::Instance().TextOf(line), QString());
  QTest::mouseClick(clear, Qt::LeftButton);
  for (int k = 0; k < 30; ++k) QTest::mouseClick(nine, Qt::LeftButton);
  QTest::mouseClick(plus, Qt::LeftButton);
  const QString number(30, QLatin1Char('9'));
  EXPECT_EQ(line->text(), number) << "whole for a screen reader";
  EXPECT_TRUE(line->CaptionCut());
  EXPECT_EQ(ToolTipManager::Instance().TextOf(line), number);
  const QImage image = line->grab().toImage();
  const QColor ink = line->palette().color(QPalette::WindowText);
  const int mark = line->fontMetrics().horizontalAdvance(QChar(0x2026));
  const int digit = InkHeight(image, 0, line->width(), ink);
  // Cut to fit, the text fills the line whatever its alignment.
  EXPECT_GT(InkHeight(image, 0, mark, ink), digit / 2) << "a digit at the start";
  EXPECT_LT(InkHeight(image, line->width() - mark, line->width(), ink), digit / 2)
      << "low dots at the end";
}

// The closed unit list marks a name too long for it, whole in its tip; the
// list that drops down shows it whole.
TEST_F(FieldTextTest, TheClosedUnitListMarksACutItem) {
  ClickTab(Main(), AreaTab);
  auto* units = dynamic_cast<ComboView*>(
      ViewBase::WidgetOf(program.Scheme().Screen(AreaTab).UnitList()));
  ASSERT_NE(units, nullptr);
  const QString wide = QString::fromUtf8("квадратный миллиметр");
  const int index = units->findText(wide);
  ASSERT_GE(index, 0);
  units->activated(index);  // as the user's pick
  ASSERT_EQ(units->currentText(), wide);
  EXPECT_TRUE(units->ItemCut());
  EXPECT_TRUE(units->ShownItem().startsWith(QString::fromUtf8("квадратный ")));
  EXPECT_TRUE(units->ShownItem().endsWith(QChar(0x2026)));
  EXPECT_EQ(ToolTipManager::Instance().TextOf(units), wide);
  units->activated(units->findText(QString::fromUtf8("гектар")));
  EXPECT_FALSE(units->ItemCut());
  EXPECT_EQ(units->ShownItem(), QString::fromUtf8("гектар"));
  EXPECT_EQ(ToolTipManager::Instance().TextOf(units), QString());
}

// A long value restored from "save.ft" is cut in the narrow value field:
// the field has the focus at start, so it shows the digits by the caret,
// at the end, unmarked; whole in its tip.
TEST(RestoredFieldTest, ACutValueFromTheSettingsFileIsWholeInItsTip) {
  TestPlatform platform;
  std::ofstream(platform.dir / "save.ft", std::ios::binary)
      << "[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=0.000000000000001\r\n";
  QtFrontEnd frontEnd(platform);
  RunningProgram program(platform, frontEnd);
  auto* field =
      dynamic_cast<EditView*>(ViewBase::WidgetOf(program.Scheme().ValueField(PressureTab)));
  ASSERT_NE(field, nullptr);
  frontEnd.MainView().activateWindow();
  ASSERT_TRUE(WaitFor([&] { return field->hasFocus(); }, 2000));
  EXPECT_EQ(field->text(), QStringLiteral("0.000000000000001")) << "the text is kept";
  EXPECT_TRUE(field->TextCut());
  EXPECT_EQ(ToolTipManager::Instance().TextOf(field), field->text());
  const Ends ends = InkAtTheEnds(*field);
  EXPECT_GT(ends.start, ends.digit / 2) << "no dots at the start while edited";
  EXPECT_GT(ends.end, ends.digit / 2) << "the last digit at the caret";
  field->selectAll();
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), field->text());
}

}  // namespace
}  // namespace kv
