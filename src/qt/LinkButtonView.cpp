/*
 * Draws the flat link button itself and hands its clicks to the model's UserClick. ModelChanged
 * copies colours, caption and placement from the model. paintEvent draws a one-pixel rim in the
 * model's colour around a face in FaceColor, three-dimensional edges only while hovered or
 * pressed, the caption centred, and a dotted focus rectangle.
 */
#include "qt/LinkButtonView.h"

#include <QPainter>

#include "qt/Look.h"

namespace kv {

LinkButtonView::LinkButtonView(ElLinkButton* model, QWidget* parent)
    : QAbstractButton(parent), ViewBase(model, this), button_(model) {
  setAttribute(Qt::WA_Hover);  // repaint when the pointer comes and goes
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { button_->UserClick(); });
  Attach();
}

void LinkButtonView::ModelChanged() {
  ApplyCommon(QPalette::Button, QPalette::ButtonText);
  const QString caption = ToQt(button_->Caption);
  // The text is replaced only when the caption has changed.
  if (text() != caption) setText(caption);
  ApplyPlacement();
  update();
}

void LinkButtonView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(all, ToColor(button_->color));
  painter.fillRect(all.adjusted(1, 1, -1, -1), ToColor(button_->FaceColor));
  const bool pressed = isDown();
  if (pressed || underMouse()) {
    const QColor light = ToColor(SystemColor(20));   // button highlight
    const QColor shadow = ToColor(SystemColor(16));  // button shadow
    // Swapping light and shadow turns the raised edge into a sunken one.
    const QColor& topLeft = pressed ? shadow : light;
    const QColor& bottomRight = pressed ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(all.topLeft(), all.topRight());
    painter.drawLine(all.topLeft(), all.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(all.bottomLeft(), all.bottomRight());
    painter.drawLine(all.topRight(), all.bottomRight());
  }
  painter.setFont(font());
  painter.setPen(ToColor(button_->font.color));
  // Pressed, the caption moves one pixel down and right, as if pushed in.
  const QRect textRect = pressed ? all.translated(1, 1) : all;
  painter.drawText(textRect, Qt::AlignCenter, text());
  if (hasFocus()) {
    painter.setPen(QPen(ToColor(button_->font.color), 1, Qt::DotLine));
    // The focus rectangle sits inside the rim and the edges, in the caption's colour.
    painter.drawRect(all.adjusted(3, 3, -4, -4));
  }
}

}  // namespace kv
