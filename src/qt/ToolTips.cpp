/*
 * A single event filter on attached widgets: Enter starts a one-shot timer, Show puts up the text
 * when it fires, and leaving, a press or hiding stops the timer and hides the tip. Qt's own
 * ToolTip events are swallowed, so only this timer shows tips.
 */
#include "qt/ToolTips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QToolTip>

#include "qt/Look.h"

namespace kv {

ToolTipManager& ToolTipManager::Instance() {
  static ToolTipManager* manager = new ToolTipManager;  // never freed: lives with the process
  return *manager;
}

ToolTipManager::ToolTipManager() {
  wake_.setSingleShot(true);
  wake_.setInterval(InitialDelay);
  connect(&wake_, &QTimer::timeout, this, &ToolTipManager::Show);
  // A tip that fades in would be seen for less than its display time.
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
  // Only the name is set; the size and style come from Font's defaults.
  Font tahoma;
  tahoma.name = "Tahoma";
  QToolTip::setFont(ToFont(tahoma));
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, ToColor(SystemColor(24)));
  palette.setColor(QPalette::ToolTipText, ToColor(SystemColor(23)));
  QToolTip::setPalette(palette);
}

void ToolTipManager::Attach(QWidget* widget, const QString& text) {
  // The filter and the destroyed connection are added once per widget, so calling again only
  // replaces the text; removing the entry on destruction keeps a dead pointer out of the table.
  if (!texts_.contains(widget)) {
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, widget] { texts_.remove(widget); });
  }
  texts_[widget] = text;
}

bool ToolTipManager::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Enter:
      hovered_ = widget;
      // start() on a running timer starts it over, so moving to another widget restarts the delay.
      wake_.start();
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
      // Events from a widget other than the hovered one are ignored, so they cannot cancel the
      // current tip.
      if (hovered_ == widget) {
        wake_.stop();
        QToolTip::hideText();
      }
      break;
    case QEvent::ToolTip:
      return true;  // our timer decides
    default:
      break;
  }
  return false;
}

void ToolTipManager::Show() {
  // hovered_ is a QPointer, so a widget destroyed during the delay reads as null here.
  if (!hovered_ || !hovered_->isVisible()) return;
  const QString text = texts_.value(hovered_.data());
  if (text.isEmpty()) return;
  // Without the pointer over the widget, the tip goes under the widget's centre; either way it is
  // placed 20 pixels lower.
  QPoint at = hovered_->underMouse() ? QCursor::pos() : hovered_->mapToGlobal(hovered_->rect().center());
  // The empty QRect ties the tip to no area, so only a hide from the filter or DisplayTime ends
  // it.
  QToolTip::showText(at + QPoint(0, 20), text, hovered_.data(), QRect(), DisplayTime);
}

}  // namespace kv
