/*
 * Draws the model's tab names and selection through DrawnChoice, and hands a user's pick to the
 * model before redrawing, calling afterUserSelect only for clicks.
 */
#include "web/TabView.h"

namespace kv {

TabView::TabView(ElTabControl* model, int parentNode)
    : ViewBase(model, dom::Kind::TabStrip, parentNode, "ElTabControl"), tabs_(model) {
  Attach();
}

void TabView::Draw() { drawn_.Draw(Node(), tabs_->Tabs(), tabs_->Selected()); }

void TabView::UserSelect(int index, bool byKeys) {
  tabs_->UserSelectTab(index);
  ModelChanged();
  if (!byKeys && afterUserSelect) afterUserSelect();
}

}  // namespace kv
