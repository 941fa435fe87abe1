#include "qt/ViewBase.h"

#include <QRegion>

#include "qt/Look.h"
#include "qt/ToolTips.h"

namespace kv {

ViewBase::~ViewBase() {
  if (model_->View() == this) model_->SetView(nullptr);
}

QWidget* ViewBase::WidgetOf(const ElControl* model) {
  auto* view = dynamic_cast<ViewBase*>(model->View());
  return view != nullptr ? view->widget_ : nullptr;
}

void ViewBase::Attach() {
  model_->SetView(this);
  ModelChanged();
}

void ViewBase::ApplyCommon(QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole) {
  const bool fontChanged = font_.Update(model_->font);
  const bool colorChanged = color_.Update(model_->color);
  if (fontChanged || colorChanged) {
    widget_->setFont(ToFont(model_->font));
    QPalette palette = widget_->palette();
    palette.setColor(backgroundRole, ToColor(model_->color));
    palette.setColor(textRole, ToColor(model_->font.color));
    widget_->setPalette(palette);
  }
  if (bounds_ != model_->bounds || model_->align == AlignKind::Client) {
    bounds_ = model_->bounds;
    ApplyBounds(bounds_);
  }
  if (name_ != model_->accessibleName) {
    name_ = model_->accessibleName;
    widget_->setAccessibleName(ToQt(name_));
  }
  ApplyToolTip();
  if (widget_->isEnabled() != model_->enabled) widget_->setEnabled(model_->enabled);
}

void ViewBase::ApplyToolTip() {
  std::string tip = ToolTipText();
  if (toolTip_ == tip) return;
  toolTip_ = std::move(tip);
  ToolTipManager::Instance().Attach(widget_, ToQt(toolTip_));
}

void ViewBase::ApplyPlacement() {
  const bool shown = model_->visible && !model_->IsClippedAway() && !covered_;
  if (widget_->isVisibleTo(widget_->parentWidget()) != shown) widget_->setVisible(shown);
  const ElControl* parent = model_->Parent();
  QWidget* holder = widget_->parentWidget();
  if (parent == nullptr || holder == nullptr || parent->Children().empty() ||
      parent->Children().back() != model_)
    return;
  const QObjectList& siblings = holder->children();  // Qt keeps them bottom to top
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    if (!(*it)->isWidgetType()) continue;
    if (*it == widget_) return;
    widget_->raise();
    HideCovered(holder);
    return;
  }
}

bool ViewBase::TakeFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
  return true;
}

void ViewBase::HideCovered(QWidget* holder) {
  QRegion above;  // what the controls seen so far cover
  const QObjectList& children = holder->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* view = dynamic_cast<ViewBase*>(*it);
    if (view == nullptr || !view->model_->visible || view->model_->IsClippedAway()) continue;
    const QRect place = view->widget_->geometry();
    view->covered_ = !place.isEmpty() && (QRegion(place) - above).isEmpty();
    view->widget_->setVisible(!view->covered_);
    if (!view->covered_) above += place;
  }
}

void ViewBase::ApplyBounds(const Bounds& bounds) {
  if (model_->align == AlignKind::Client && widget_->parentWidget() != nullptr) {
    widget_->setGeometry(widget_->parentWidget()->rect());
    return;
  }
  widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

}  // namespace kv
