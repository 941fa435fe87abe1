// Every text of the window fits the fixed layout in both languages: the
// real widgets on Qt's offscreen platform, every tab, the menu bar and the
// help and licence windows.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qt/FrontEnd.h"
#include "qt/QtTestSupport.h"
#include "qt/ViewBase.h"
#include "runtime/Language.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "shell/TextWindow.h"
#include "widgets/ElForm.h"

namespace kv {
namespace {

// The program started in `language`, with its views.
class Started {
 public:
  // The language is set before the front end and the program are constructed from the platform, so
  // both start out in that language.
  explicit Started(Language language) {
    platform.language = language;
    frontEnd = std::make_unique<QtFrontEnd>(platform);
    program = std::make_unique<RunningProgram>(platform, *frontEnd);
  }
  FormView& Main() const { return frontEnd->MainView(); }

  // Members are declared in dependency order, so they are destroyed in the order program, front
  // end, platform: each goes before what it was built from.
  TestPlatform platform;
  std::unique_ptr<QtFrontEnd> frontEnd;
  std::unique_ptr<RunningProgram> program;
};

// What does not fit in `window` as it is shown now, one line per fault.
std::vector<std::string> Misfits(QWidget* window, int* looked = nullptr) {
  std::vector<std::string> faults;
  // Names a widget by its Qt class name and quoted text, so each fault line identifies what to
  // shorten.
  auto name = [](QWidget* w, const QString& text) {
    return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
  };
  // U+2026 is the horizontal ellipsis. A label or button text containing it is taken as elided and
  // reported as cut.
  const QChar ellipsis(0x2026);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Skips widgets hidden within this window and child widgets that are windows of their own.
    // Those windows get their own Misfits call.
    if (!w->isVisibleTo(window) || w->isWindow()) continue;
    // Counts only widgets that pass the visibility filter. The caller uses the count to tell an
    // empty check from a passing one.
    if (looked != nullptr) ++*looked;
    QWidget* parent = w->parentWidget();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = label->text();
      if (text.isEmpty()) continue;
      if (text.contains(ellipsis)) faults.push_back(name(w, text) + " is cut");
      // Compares the pixel advance of the text in the label's own font with the width inside the
      // label's margins.
      if (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
        faults.push_back(name(w, text) + " is wider than its label");
      // The label's geometry is in its parent's coordinates, which is the same system as
      // parent->rect(), so it must lie wholly inside that rectangle.
      if (!parent->rect().contains(label->geometry()))
        faults.push_back(name(w, text) + " runs out of its panel");
      // Only visible line edits directly under the same parent are tested, since their geometries
      // share the label's coordinate system.
      for (QLineEdit* field : parent->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (field->isVisibleTo(window) && field->geometry().intersects(label->geometry()))
          faults.push_back(name(w, text) + " lies over a field");
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      // Allows 16 pixels for the frame's borders and title margins; a title wider than the rest is
      // reported.
      const int room = frame->width() - 16;
      if (frame->fontMetrics().horizontalAdvance(frame->title()) > room)
        faults.push_back(name(w, frame->title()) + " is wider than its panel");
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString text = button->text();
      if (text.contains(ellipsis)) faults.push_back(name(w, text) + " is cut");
      // Allows 4 pixels of slack for the button's frame.
      if (button->fontMetrics().horizontalAdvance(text) > button->width() - 4)
        faults.push_back(name(w, text) + " is wider than its button");
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      // Reports each tab whose rectangle reaches past the strip, that is, a tab that would be
      // scrolled or clipped.
      for (int i = 0; i < tabs->count(); ++i)
        if (!tabs->rect().contains(tabs->tabRect(i)))
          faults.push_back(name(w, tabs->tabText(i)) + " runs out of the tab strip");
    } else if (auto* menu = qobject_cast<QMenuBar*>(w)) {
      // Reports each menu entry whose geometry reaches past the bar.
      for (QAction* action : menu->actions())
        if (!menu->rect().contains(menu->actionGeometry(action)))
          faults.push_back(name(w, action->text()) + " runs out of the menu bar");
    }
  }
  return faults;
}

// Each fault ends in a newline, so the failure message shows one fault per line. An empty list
// yields "", the expected value.
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

class LayoutTest : public ::testing::TestWithParam<Language> {};

// Shows each screen of the scheme by clicking its tab and checks it. Then it opens menu items 0
// and 1 and checks the windows they show.
TEST_P(LayoutTest, EveryTextFitsOnEveryTabAndInEveryWindow) {
  Started started(GetParam());
  const MainWindowScheme& scheme = started.program->Scheme();
  for (int tab = 0; tab < static_cast<int>(scheme.Screens().size()); ++tab) {
    ClickTab(started.Main(), tab);
    int looked = 0;
    EXPECT_EQ(Joined(Misfits(&started.Main(), &looked)), "") << "tab " << tab;
    // Requiring more than 20 examined widgets per tab keeps a tab that shows almost nothing from
    // passing trivially.
    EXPECT_GT(looked, 20) << "tab " << tab;
  }
  for (int item : {0, 1}) {
    ClickMenuItem(started.Main(), item);
    // Menu item 0 is expected to show the help form and item 1 the licence form.
    ElForm* form = item == 0 ? scheme.HelpForm() : scheme.LicenceForm();
    QWidget* view = ViewBase::WidgetOf(form);
    // ASSERT ends the test if the form has no widget, before Misfits would use a null pointer.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Joined(Misfits(view)), "") << "window " << item;
  }
}

// Runs the test once per language, naming each instance by the language's code.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutTest,
                         ::testing::Values(Language::Russian, Language::English),
                         [](const auto& info) {
                           return std::string(LanguageCode(info.param));
                         });

}  // namespace
}  // namespace kv
