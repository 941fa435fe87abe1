/*
 * ViewBase gives a widget the model's common state: ApplyCommon compares each value with the one
 * given before and passes only changes to Qt, and ApplyPlacement sets visibility and raises the
 * topmost sibling, then hides what it covers. Attach registers the view with the model, and the
 * destructor withdraws it.
 */
#include "qt/ViewBase.h"

#include "qt/Look.h"
#include "qt/ToolTips.h"

namespace kv {

ViewBase::~ViewBase() {
  // Only a model that still points at this view is cleared, so a view registered for the model
  // later stays.
  if (model_->View() == this) model_->SetView(nullptr);
}

QWidget* ViewBase::WidgetOf(const ElControl* model) {
  auto* view = dynamic_cast<ViewBase*>(model->View());
  return view != nullptr ? view->widget_ : nullptr;
}

void ViewBase::Attach() {
  model_->SetView(this);
  // ModelChanged is virtual, so Attach is called from a derived constructor's body, once the
  // derived parts exist.
  ModelChanged();
}

void ViewBase::ApplyCommon(QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole) {
  // Both caches are updated before the test, so each stays current even when the other one
  // changed.
  const bool fontChanged = font_.Update(model_->font);
  const bool colorChanged = color_.Update(model_->color);
  if (fontChanged || colorChanged) {
    widget_->setFont(ToFont(model_->font));
    QPalette palette = widget_->palette();
    palette.setColor(backgroundRole, ToColor(model_->color));
    palette.setColor(textRole, ToColor(model_->font.color));
    widget_->setPalette(palette);
  }
  // Client-aligned controls are placed on every call, because their size follows the parent's rect
  // rather than the model's bounds; the initial bounds of -1 make the first call place the widget.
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

void ViewBase::ApplyShown() {
  const bool shown = model_->IsInSight();
  // isVisibleTo compares the widget's own visibility, whatever its parent's state.
  if (widget_->isVisibleTo(widget_->parentWidget()) != shown) widget_->setVisible(shown);
}

void ViewBase::ApplyPlacement() {
  ApplyShown();
  const ElControl* parent = model_->Parent();
  QWidget* holder = widget_->parentWidget();
  // Only the model that is the last of its parent's children is raised.
  if (parent == nullptr || holder == nullptr || parent->Children().empty() ||
      parent->Children().back() != model_)
    return;
  const QObjectList& siblings = holder->children();  // Qt keeps them bottom to top
  // Walks siblings from the top: when the first widget found is this one it is already on top;
  // otherwise it is raised and the covered controls are worked out again.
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
  for (QObject* child : holder->children())
    if (auto* view = dynamic_cast<ViewBase*>(child)) view->ApplyShown();
}

void ViewBase::ApplyBounds(const Bounds& bounds) {
  if (model_->align == AlignKind::Client && widget_->parentWidget() != nullptr) {
    // A client-aligned control fills its parent and ignores the model's bounds.
    widget_->setGeometry(widget_->parentWidget()->rect());
    return;
  }
  widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

}  // namespace kv
