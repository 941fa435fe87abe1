// The view of a window's menu bar (ElMenuBar): one menu item per model
// item; the main window's bar also holds the page's own items (the
// settings file to download and to open).
#pragma once

#include "web/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class MenuBarView : public ViewBase {
 public:
  MenuBarView(ElMenuBar* model, int parentNode, bool pageItems);
  void UserChoose(int index) { menu_->UserChoose(index); }

 private:
  void Draw() override;
  // Above the client area, not among its controls.
  bool Seen() const override { return menu_->visible; }
  ElMenuBar* menu_;
  Drawn<std::vector<std::string>> items_;
  bool pageItems_;
};

}  // namespace kv
