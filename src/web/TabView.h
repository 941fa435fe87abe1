// The view of a tab strip (ElTabControl): an ARIA tab list. The panels of
// the tabs are the strip's siblings; choosing a tab raises its panels.
#pragma once

#include <functional>

#include "web/ViewBase.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class TabView : public ViewBase {
 public:
  TabView(ElTabControl* model, int parentNode);
  // `byKeys`: chosen with the arrow keys on the strip, which keeps the
  // focus there; a click sends it on to the chosen tab's value field.
  void UserSelect(int index, bool byKeys);

  std::function<void()> afterUserSelect;  // a click chose a tab

 private:
  void Draw() override;
  ElTabControl* tabs_;
  DrawnChoice drawn_;
};

}  // namespace kv
