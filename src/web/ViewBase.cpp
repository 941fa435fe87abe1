/*
 * Registers each view in a static map keyed by its DOM node, so the page's callbacks can find it,
 * and mirrors the model's shared state onto that node. ModelChanged is the one redraw path: each
 * cached value sends a dom call only when the model's value differs from the last one sent, and
 * then the subclass Draw runs.
 */
#include "web/ViewBase.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace kv {

namespace {
// A function-local static, so the map exists before any view registers, whatever the order of
// static initialisation.
std::unordered_map<int, ViewBase*>& Views() {
  static std::unordered_map<int, ViewBase*> views;
  return views;
}

}  // namespace

ViewBase::ViewBase(ElControl* model, dom::Kind kind, int parentNode, const char* modelClass)
    : model_(model), node_(dom::Create(kind, parentNode, modelClass)) {
  Views()[node_] = this;
}

ViewBase::~ViewBase() {
  // Clears the model's back-pointer only while it still names this view, so a newer view that took
  // over the model keeps it.
  if (model_->View() == this) model_->SetView(nullptr);
  Views().erase(node_);
  dom::Remove(node_);
}

ViewBase* ViewBase::Find(int node) {
  auto it = Views().find(node);
  return it != Views().end() ? it->second : nullptr;
}

int ViewBase::NodeOf(const ElControl* model) {
  auto* view = dynamic_cast<ViewBase*>(model->View());
  return view != nullptr ? view->node_ : 0;
}

void ViewBase::Attach() {
  model_->SetView(this);
  dom::SetBorder(node_, model_->border);
  ModelChanged();
}

bool ViewBase::TakeFocus() {
  dom::FocusNode(node_);
  return true;
}

void ViewBase::ModelChanged() {
  if (font_.Update(model_->font)) dom::SetFont(node_, model_->font);
  if (color_.Update(model_->color)) dom::SetBackground(node_, model_->color);
  if (model_->align == AlignKind::Client) {
    dom::Fill(node_);
  } else if (bounds_ != model_->bounds) {
    bounds_ = model_->bounds;
    ApplyBounds(bounds_);
  }
  ApplyName();
  if (enabled_.Update(model_->enabled)) dom::Enable(node_, model_->enabled);
  ApplyStacking();
  ApplyShown();
  Draw();
  ApplyToolTip();
}

void ViewBase::SetPageName(std::string cp1251) {
  pageName_ = std::move(cp1251);
  ApplyName();
}

void ViewBase::ApplyName() {
  const std::string& name = pageName_.empty() ? model_->accessibleName : pageName_;
  if (name_ == name) return;
  name_ = name;
  dom::SetName(node_, name_);
}

void ViewBase::ApplyToolTip() {
  std::string tip = ToolTipText();
  if (toolTip_ == tip) return;
  toolTip_ = std::move(tip);
  dom::SetTip(node_, toolTip_);
}

bool ViewBase::Seen() const {
  return model_->IsInSight();
}

void ViewBase::ApplyShown() {
  const bool shown = Seen();
  if (shown_.Update(shown)) dom::Show(node_, shown);
}

void ViewBase::ApplyStacking() {
  const ElControl* parent = model_->Parent();
  if (parent == nullptr) return;
  const std::vector<ElControl*>& siblings = parent->Children();
  const int level = static_cast<int>(std::find(siblings.begin(), siblings.end(), model_) -
                                     siblings.begin());
  if (level == level_) return;
  // level_ starts at -1, so the first call only places the node; a later new index, such as a
  // panel that BringToFront moved from first to last, makes every other sibling view restack and
  // recheck whether it is seen.
  const bool first = level_ < 0;
  level_ = level;
  dom::Stack(node_, level);
  if (first) return;
  // Raised (a tab chosen): what it covers now, or no longer, is shown anew.
  for (ElControl* sibling : siblings)
    if (auto* view = dynamic_cast<ViewBase*>(sibling->View()); view != nullptr && view != this) {
      view->ApplyStacking();
      view->ApplyShown();
    }
}

void DrawnChoice::Draw(int node, const std::vector<std::string>& items, int chosen) {
  if (items_.Update(items)) {
    dom::SetItems(node, items);
    // New items reset the node's choice, so the chosen index is sent again even when it did not
    // change.
    chosen_.Forget();
  }
  if (chosen_.Update(chosen)) dom::Choose(node, chosen);
}

}  // namespace kv
