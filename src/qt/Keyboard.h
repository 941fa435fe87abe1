// What the keyboard does on the main window beyond each widget's own keys:
// the Tab order as a person reads the window, the tab-switching keys of
// every tabbed desktop program, and the calculator's keys.
#pragma once

#include <QObject>

#include <vector>

class QAbstractButton;
class QWidget;

namespace kv {

class FormView;
class TabView;

// Tab goes through the panels column by column (the input panel, the left
// results, the right results or the calculator), each panel row by row,
// then the link button, then the tab strip. Panels covered by another
// tab's are hidden, so Tab meets only those of the chosen tab.
void SetReadingTabOrder(FormView& main);

// The widgets that take the focus with Tab in `panel`, in reading order:
// top to bottom, each row left to right.
std::vector<QWidget*> FocusablesByRows(QWidget* panel);

// Ctrl+Tab and Ctrl+PageDown choose the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous one, wrapping round, as a click on it does.
void AddTabSwitchKeys(FormView& main, TabView& tabs);

// While the focus is anywhere in a calculator panel (a panel with a "="
// button), a key press clicks the button of its character and shows it
// pressed for a moment:
// the digits, '.', '+', '-', '*', '/' and '='; ',' is the point, Enter is
// "=", Escape and Delete are "CE".
class CalculatorKeys : public QObject {
 public:
  // Watches `panel` and every widget on it; does nothing unless it holds
  // a "=" button. Owned by `panel`.
  static void AttachIfCalculator(QWidget* panel);

  // The button that the key press `key` with `text` presses, or nullptr.
  QAbstractButton* ButtonFor(int key, const QString& text) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CalculatorKeys(QWidget* panel);
  QAbstractButton* ButtonCaptioned(const QString& caption) const;

  QWidget* panel_;
};

}  // namespace kv
