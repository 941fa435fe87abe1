/*
 * Sends the model's items only when they differ from those last drawn, and on the main window's
 * bar adds the page's own items each time.
 */
#include "web/MenuBarView.h"

namespace kv {

MenuBarView::MenuBarView(ElMenuBar* model, int parentNode, bool pageItems)
    : ViewBase(model, dom::Kind::MenuBar, parentNode, "ElMenuBar"),
      menu_(model),
      pageItems_(pageItems) {
  Attach();
}

void MenuBarView::Draw() {
  if (!items_.Update(menu_->Items())) return;
  dom::SetItems(Node(), items_.Value());
  if (pageItems_) dom::AddPageMenu(Node());
}

}  // namespace kv
