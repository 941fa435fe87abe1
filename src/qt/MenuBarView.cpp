/*
 * MenuBarStyle wraps the application's style and paints only the bar's background and its
 * top-level items, handing every other element to the style it wraps. MenuBarView is the QMenuBar
 * that installs this style and rebuilds one action per model item whenever the item list changes,
 * each action reporting its index to the model. Frame and TextShadow are both derived from
 * GradientDark.
 */
#include "qt/MenuBarView.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "qt/Look.h"

namespace kv {

QColor MenuBarStyle::RestFace() { return ToColor(ColorButtonFace); }
QColor MenuBarStyle::GradientLight() { return ToColor(SystemColor(19)); }
QColor MenuBarStyle::GradientDark() { return ToColor(0xF0CAA6); }

QColor MenuBarStyle::Frame() {
  const QColor base = GradientDark();
  // Each channel drops by 150 and stops at 0: a channel of 200 becomes 50, and one of 100 becomes
  // 0.
  return QColor(std::max(base.red() - 150, 0), std::max(base.green() - 150, 0),
                std::max(base.blue() - 150, 0));
}

QColor MenuBarStyle::TextShadow() {
  const QColor base = GradientDark();
  // Moves a channel nine tenths of the way to 255 in integer steps: 166 becomes 166 + 89 * 9 / 10
  // = 246.
  auto lighten = [](int channel) { return channel + (255 - channel) * 9 / 10; };
  return QColor(lighten(base.red()), lighten(base.green()), lighten(base.blue()));
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element == CE_MenuBarEmptyArea) {
    // The part of the bar right of the items gets the same flat face as an item at rest.
    painter->fillRect(option->rect, RestFace());
    return;
  }
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // Any other element, or an option that is not a menu item, goes to the wrapped style.
  if (element != CE_MenuBarItem || item == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRect box = item->rect;
  const bool pressed = item->state & State_Sunken;
  // A pressed item also counts as highlighted; pressing only reverses the gradient's direction.
  const bool highlighted = pressed || (item->state & State_Selected);
  if (!highlighted) {
    painter->fillRect(box, RestFace());
  } else {
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, pressed ? GradientDark() : GradientLight());
    gradient.setColorAt(1, pressed ? GradientLight() : GradientDark());
    painter->fillRect(box, gradient);
    painter->setPen(Frame());
    // Shrinking by one pixel keeps the outline inside the item, since a QRect outline reaches one
    // pixel past its width and height.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
  }
  // TextShowMnemonic turns '&' into an underline of the next letter, which is why ModelChanged
  // doubles the literal ampersands.
  const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
  painter->setFont(item->font);
  if (highlighted) {
    painter->setPen(TextShadow());
    // The shadow is offset one pixel right and down and drawn first, so the caption covers all of
    // it but that edge.
    painter->drawText(box.translated(1, 1), flags, item->text);
  }
  painter->setPen(item->palette.color(QPalette::ButtonText));
  painter->drawText(box, flags, item->text);
}

void MenuBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  if (element == PE_PanelMenuBar) {
    painter->fillRect(option->rect, RestFace());
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

MenuBarView::MenuBarView(ElMenuBar* model, QWidget* parent)
    : QMenuBar(parent), ViewBase(model, this), menu_(model),
      style_(new MenuBarStyle(QApplication::style()->name())) {
  // setStyle does not take ownership, so the bar is made the parent and deletes the style with
  // itself.
  style_->setParent(this);
  setStyle(style_);
  // Keeps the bar inside the window, where this style paints it, instead of handing it to a
  // desktop-wide menu.
  setNativeMenuBar(false);
  setFixedHeight(MenuBarHeight);
  Attach();
}

void MenuBarView::ModelChanged() {
  ApplyCommon(QPalette::Button, QPalette::ButtonText);
  if (items_.Update(menu_->Items())) {
    clear();
    const std::vector<std::string>& items = menu_->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      QString caption = ToQt(items[i]);
      caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
      QAction* action = addAction(caption);
      const int index = static_cast<int>(i);
      // Each action captures its position at build time; a rebuild replaces every action together
      // with its connection.
      connect(action, &QAction::triggered, this, [this, index] { menu_->UserChoose(index); });
    }
  }
}

}  // namespace kv
