#include "web/MenuBarView.h"

namespace kv {

MenuBarView::MenuBarView(ElMenuBar* model, int parentNode, bool pageItems)
    : ViewBase(model, dom::Kind::MenuBar, parentNode, "ElMenuBar"),
      menu_(model),
      pageItems_(pageItems) {
  Attach();
}

void MenuBarView::Draw() {
  if (drawn_ && items_ == menu_->Items()) return;
  items_ = menu_->Items();
  drawn_ = true;
  dom::SetItems(Node(), items_);
  if (pageItems_) dom::AddPageMenu(Node());
}

}  // namespace kv
