// What the keyboard does on the main window beyond each widget's own keys:
// the Tab order as a person reads the window, the tab-switching keys of
// every tabbed desktop program, and the calculator's keys.
#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace kv {

class ElControl;
class FormView;
class TabView;

// Tab goes through the window in TabOrder (the window rules): the panels
// column by column, each row by row, then the link button, then the tab
// strip. Panels covered by another tab's are hidden, so Tab meets only
// those of the chosen tab.
void SetReadingTabOrder(FormView& main);

// Ctrl+Tab and Ctrl+PageDown choose the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous one (StepTab), as a click on it does.
void AddTabSwitchKeys(FormView& main, TabView& tabs);

// While the focus is anywhere in a calculator panel (IsCalculatorPanel), a
// key press clicks the button CalculatorButton gives for it and shows it
// pressed for a moment.
class CalculatorKeys : public QObject {
 public:
  // Watches `panel` and every widget on it; does nothing unless it is a
  // calculator's view. Owned by `panel`.
  static void AttachIfCalculator(QWidget* panel);

  // The button that the key press `key` with `text` presses, or nullptr.
  QAbstractButton* ButtonFor(int key, const QString& text) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CalculatorKeys(QWidget* panel, const ElControl* model);

  const ElControl* model_;
};

}  // namespace kv
