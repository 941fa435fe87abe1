// What the view tests share: a platform that keeps "save.ft" in a temporary
// directory and records what would leave the program (addresses, boxes),
// and ways to act on the real widgets as a user does.
#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qt/EditView.h"
#include "qt/FormView.h"
#include "qt/QtPlatform.h"
#include "support/ScratchDir.h"

namespace kv {

class TestPlatform : public QtPlatform {
 public:
  TestPlatform() { SetPlatform(this); }
  ~TestPlatform() override { SetPlatform(nullptr); }

  std::string ExecutableDir() override { return dir.dir(); }
  // Russian whatever the machine speaks, unless a test asks for English.
  Language SystemLanguage() override { return language; }
  Language language = Language::Russian;
  void OpenUrl(std::string_view address) override { opened.emplace_back(address); }
  bool HasFile(const char* name) const { return std::filesystem::exists(dir / name); }

  test::ScratchDir dir{"kvalon-qt"};
  std::vector<std::string> opened;
};

// The edit field views named `name` (UTF-8), as a screen reader finds them.
std::vector<EditView*> EditsNamed(const FormView& window, const QString& name);
// The one shown edit field named `name`; fails the test when there is not
// exactly one.
EditView* EditNamed(const FormView& window, const QString& name);

// Clicks tab `index` of the main window's tab strip.
void ClickTab(const FormView& main, int index);
// Clicks menu item `index` of the main window's menu bar.
void ClickMenuItem(const FormView& main, int index);
// The caption of the panel that the user sees at `point` of the client area.
QString PanelCaptionAt(const FormView& main, QPoint point);
// The text of the accessible name Qt hands to a screen reader.
QString AccessibleName(QWidget* widget);

// Runs `action` while a modal box is open: answers the first modal widget
// that appears with Enter and returns its caption and text ("" when none
// appeared within two seconds).
struct SeenBox {
  QString caption;
  QString text;
  bool hasIcon = false;
  int otherWindows = 0;  // visible top-level windows besides the box
  QWidget* owner = nullptr;
  bool modal = false;
};
SeenBox AnswerNextBox(const std::function<void()>& action);

// Waits, handling events, until `done` holds or `timeoutMs` has passed;
// returns whether it holds.
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

}  // namespace kv
