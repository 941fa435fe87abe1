/*
 * Helpers that drive the real widgets through Qt's own event handling, as a user would, and read
 * back what a user or a screen reader gets. Clicks land at the centre of a tab's or menu action's
 * rectangle, so the tab bar and menu bar treat them as real presses. AnswerNextBox and WaitFor
 * keep the event loop turning while they wait. AnswerNextBox starts its poll timer before running
 * the action, because a modal box runs its own nested loop and the timer must fire inside it.
 */
#include "qt/QtTestSupport.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv {

std::vector<EditView*> EditsNamed(const FormView& window, const QString& name) {
  std::vector<EditView*> found;
  for (EditView* edit : window.findChildren<EditView*>())
    if (edit->accessibleName() == name && edit->Model()->IsShown()) found.push_back(edit);
  return found;
}

EditView* EditNamed(const FormView& window, const QString& name) {
  std::vector<EditView*> found = EditsNamed(window, name);
  // EXPECT rather than ASSERT lets the caller go on; with several matches the first is returned,
  // with none nullptr.
  EXPECT_EQ(found.size(), 1u) << "fields named " << name.toStdString();
  return found.empty() ? nullptr : found.front();
}

void ClickTab(const FormView& main, int index) {
  auto* tabs = main.Client()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void ClickMenuItem(const FormView& main, int index) {
  QMenuBar* bar = main.menuBar();
  // An ASSERT here returns from this helper only; the calling test goes on.
  ASSERT_LT(index, bar->actions().size());
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(bar->actions().at(index)).center());
}

QString PanelCaptionAt(const FormView& main, QPoint point) {
  // Walks up from the innermost widget at the point to the first group box; an empty string when
  // none lies above it.
  for (QWidget* widget = main.Client()->childAt(point); widget != nullptr;
       widget = widget->parentWidget()) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  }
  return QString();
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

SeenBox AnswerNextBox(const std::function<void()>& action) {
  SeenBox seen;
  QTimer poll;
  poll.setInterval(20);
  int waited = 0;
  // Ticks every 20 ms; after more than 2000 ms of ticks, about 100, with no modal box it stops and
  // `seen` keeps its defaults.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if ((waited += 20) > 2000) poll.stop();
      return;
    }
    poll.stop();
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.hasIcon = box->icon() != QMessageBox::NoIcon;
    seen.owner = box->parentWidget();
    seen.modal = box->isModal();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != box && window->isVisible()) ++seen.otherWindows;
    // Accepting ends the box's nested loop, so `action` can return.
    box->accept();
  });
  poll.start();
  action();
  return seen;
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // `done` is tried before any wait, so a condition that already holds returns true at once.
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

}  // namespace kv
