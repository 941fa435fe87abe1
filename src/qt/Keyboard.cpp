#include "qt/Keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

#include "qt/BasicViews.h"
#include "qt/FormView.h"
#include "qt/LinkButtonView.h"
#include "qt/TabView.h"

namespace kv {

namespace {
// Controls whose tops differ by less than this stand in one row (the
// calculator's "." lies a pixel lower than its neighbours).
constexpr int RowTolerance = 4;
constexpr int ShownPressedMs = 120;

bool TakesTab(const QWidget* widget) {
  return dynamic_cast<const ViewBase*>(widget) != nullptr &&
         (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QPoint PlaceIn(const QWidget* widget, const QWidget* panel) {
  return widget->mapTo(panel, QPoint());
}
}  // namespace

std::vector<QWidget*> FocusablesByRows(QWidget* panel) {
  std::vector<QWidget*> widgets;
  for (QWidget* child : panel->findChildren<QWidget*>())
    if (TakesTab(child)) widgets.push_back(child);
  std::stable_sort(widgets.begin(), widgets.end(), [panel](QWidget* a, QWidget* b) {
    return PlaceIn(a, panel).y() < PlaceIn(b, panel).y();
  });
  // Cut into rows, then each row left to right.
  auto rowStart = widgets.begin();
  while (rowStart != widgets.end()) {
    const int top = PlaceIn(*rowStart, panel).y();
    auto rowEnd = std::find_if(rowStart, widgets.end(), [&](QWidget* w) {
      return PlaceIn(w, panel).y() - top >= RowTolerance;
    });
    std::stable_sort(rowStart, rowEnd, [panel](QWidget* a, QWidget* b) {
      return PlaceIn(a, panel).x() < PlaceIn(b, panel).x();
    });
    rowStart = rowEnd;
  }
  return widgets;
}

void SetReadingTabOrder(FormView& main) {
  std::vector<QWidget*> panels;
  std::vector<QWidget*> last;  // the link button, then the tab strip
  QWidget* tabs = nullptr;
  for (QObject* child : main.Client()->children()) {
    if (auto* panel = dynamic_cast<GroupBoxView*>(child)) {
      panels.push_back(panel);
    } else if (auto* link = dynamic_cast<LinkButtonView*>(child)) {
      last.insert(last.begin(), link);
    } else if (auto* strip = dynamic_cast<TabView*>(child)) {
      tabs = strip;
    }
  }
  if (tabs != nullptr) last.push_back(tabs);
  std::stable_sort(panels.begin(), panels.end(), [](QWidget* a, QWidget* b) {
    return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
  });
  std::vector<QWidget*> order;
  for (QWidget* panel : panels) {
    std::vector<QWidget*> inside = FocusablesByRows(panel);
    order.insert(order.end(), inside.begin(), inside.end());
  }
  order.insert(order.end(), last.begin(), last.end());
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void AddTabSwitchKeys(FormView& main, TabView& tabs) {
  auto step = [&tabs](int by) {
    const int count = tabs.count();
    if (count > 0) tabs.setCurrentIndex((tabs.currentIndex() + by + count) % count);
  };
  const QKeySequence next[] = {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                               QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
  const QKeySequence previous[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
  for (const QKeySequence& keys : next)
    QObject::connect(new QShortcut(keys, &main), &QShortcut::activated, &tabs, [step] { step(1); });
  for (const QKeySequence& keys : previous)
    QObject::connect(new QShortcut(keys, &main), &QShortcut::activated, &tabs,
                     [step] { step(-1); });
}

CalculatorKeys::CalculatorKeys(QWidget* panel) : QObject(panel), panel_(panel) {
  panel->installEventFilter(this);
  for (QWidget* child : panel->findChildren<QWidget*>()) child->installEventFilter(this);
}

void CalculatorKeys::AttachIfCalculator(QWidget* panel) {
  for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
    if (button->text() == QStringLiteral("=")) {
      new CalculatorKeys(panel);
      return;
    }
}

QAbstractButton* CalculatorKeys::ButtonCaptioned(const QString& caption) const {
  for (QAbstractButton* button : panel_->findChildren<QAbstractButton*>())
    if (button->text() == caption && button->isEnabled()) return button;
  return nullptr;
}

QAbstractButton* CalculatorKeys::ButtonFor(int key, const QString& text) const {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ButtonCaptioned(QStringLiteral("="));
    case Qt::Key_Escape:
    case Qt::Key_Delete: return ButtonCaptioned(QStringLiteral("CE"));
    default: break;
  }
  if (text.size() != 1) return nullptr;
  const QChar c = text[0];
  if (c == QLatin1Char(',')) return ButtonCaptioned(QStringLiteral("."));
  if (c.isDigit() || QStringLiteral(".+-*/=").contains(c)) return ButtonCaptioned(QString(c));
  return nullptr;
}

bool CalculatorKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers others =
      key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  QAbstractButton* button = others == Qt::NoModifier ? ButtonFor(key->key(), key->text()) : nullptr;
  if (button == nullptr) return QObject::eventFilter(watched, event);
  // Clicked at once, so that no fast key is lost, and shown pressed for a
  // moment as a key press on a real calculator is.
  button->click();
  button->setDown(true);
  QTimer::singleShot(ShownPressedMs, button, [button] { button->setDown(false); });
  return true;
}

}  // namespace kv
