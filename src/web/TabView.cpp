#include "web/TabView.h"

namespace kv {

TabView::TabView(ElTabControl* model, int parentNode)
    : ViewBase(model, dom::Kind::TabStrip, parentNode, "ElTabControl"), tabs_(model) {
  Attach();
}

void TabView::Draw() {
  if (captions_ != tabs_->Tabs()) {
    captions_ = tabs_->Tabs();
    dom::SetItems(Node(), captions_);
    selected_ = -1;
  }
  if (selected_ != tabs_->Selected()) {
    selected_ = tabs_->Selected();
    dom::Choose(Node(), selected_);
  }
}

void TabView::UserSelect(int index, bool byKeys) {
  tabs_->UserSelectTab(index);
  ModelChanged();
  if (!byKeys && afterUserSelect) afterUserSelect();
}

}  // namespace kv
