/*
 * Adds three keyboard aids to the main window. SetReadingTabOrder links the widgets of the window
 * rules' TabOrder pair by pair with setTabOrder, skipping controls that have no view.
 * AddTabSwitchKeys creates shortcuts owned by the main window whose handlers ask StepTab for the
 * new index and set it on the TabView. CalculatorKeys is an event filter owned by a calculator
 * panel and installed on the panel and on the widgets it holds; ButtonFor turns a key press into
 * that calculator's button view, which the filter clicks and shows pressed.
 */
#include "qt/Keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

#include "qt/FormView.h"
#include "qt/TabView.h"
#include "qt/ViewBase.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/WindowRules.h"

namespace kv {

namespace {
// How long, in milliseconds, a button pressed by key stays drawn down.
constexpr int ShownPressedMs = 120;
}  // namespace

void SetReadingTabOrder(FormView& main) {
  // One chain for every panel built: Qt passes over the hidden ones.
  std::vector<QWidget*> order;
  for (ElControl* control : TabOrder(*main.Form(), TabChain::Whole))
    if (QWidget* widget = ViewBase::WidgetOf(control)) order.push_back(widget);
  // Each call puts the second widget right after the first; with fewer than two widgets no order
  // is set.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void AddTabSwitchKeys(FormView& main, TabView& tabs) {
  // A negative index from StepTab means there is no tab to step to, and the current tab stays.
  auto step = [&tabs](int by) {
    const int index = StepTab(*static_cast<ElTabControl*>(tabs.Model()), by);
    if (index >= 0) tabs.setCurrentIndex(index);
  };
  const QKeySequence next[] = {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
  // Qt reports Shift+Tab as Backtab, so both forms are bound.
  const QKeySequence previous[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
  // Parented to the main window, each shortcut works wherever the focus is in that window; the
  // tabs object is the connection's context, so the handler is dropped along with it.
  for (const QKeySequence& keys : next)
    QObject::connect(new QShortcut(keys, &main), &QShortcut::activated, &tabs, [step] { step(1); });
  for (const QKeySequence& keys : previous)
    QObject::connect(new QShortcut(keys, &main), &QShortcut::activated, &tabs,
                     [step] { step(-1); });
}

CalculatorKeys::CalculatorKeys(QWidget* panel, const ElControl* model)
    : QObject(panel), model_(model) {
  panel->installEventFilter(this);
  // findChildren is recursive but only sees widgets present now; a widget added to the panel later
  // is not watched.
  for (QWidget* child : panel->findChildren<QWidget*>()) child->installEventFilter(this);
}

void CalculatorKeys::AttachIfCalculator(QWidget* panel) {
  auto* view = dynamic_cast<ViewBase*>(panel);
  // A panel that is not a calculator's view gets no filter.
  if (view != nullptr && IsCalculatorPanel(*view->Model()))
    new CalculatorKeys(panel, view->Model());
}

QAbstractButton* CalculatorKeys::ButtonFor(int key, const QString& text) const {
  ElButton* button = nullptr;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: button = CalculatorButton(*model_, CalculatorKey::Enter); break;
    case Qt::Key_Escape: button = CalculatorButton(*model_, CalculatorKey::Escape); break;
    case Qt::Key_Delete: button = CalculatorButton(*model_, CalculatorKey::Delete); break;
    default:
      // Any other key maps only when it types a single UTF-16 unit; a key with no text or with two
      // units gets no button.
      if (text.size() == 1)
        button = CalculatorButton(*model_, CalculatorKey::Character, text[0].unicode());
      break;
  }
  // A model button without a view, or whose view is not a QAbstractButton, yields nullptr.
  return button != nullptr ? qobject_cast<QAbstractButton*>(ViewBase::WidgetOf(button)) : nullptr;
}

bool CalculatorKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Shift and keypad are ignored so that shifted symbols and keypad digits still map; Ctrl or Alt
  // combinations pass on untouched.
  const Qt::KeyboardModifiers others =
      key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  QAbstractButton* button = others == Qt::NoModifier ? ButtonFor(key->key(), key->text()) : nullptr;
  // Unmatched keys go on to the widget that was watched.
  if (button == nullptr) return QObject::eventFilter(watched, event);
  // Clicked at once, so that no fast key is lost, and shown pressed for a
  // moment as a key press on a real calculator is.
  button->click();
  button->setDown(true);
  // The button is the timer's context, so no release runs after the button is gone.
  QTimer::singleShot(ShownPressedMs, button, [button] { button->setDown(false); });
  // Consuming the press keeps the focused widget, such as an edit, from acting on the key as well.
  return true;
}

}  // namespace kv
