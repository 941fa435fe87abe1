// The view of the tab strip.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// "SysTabControl32": the panels lie above it, so it has no pages.
class TabView : public ViewBase {
 public:
  TabView(ElTabControl* model, HWND parent);
  void ModelChanged() override;

  ElTabControl* Tabs() const { return tabs_; }
  // Selects tab `index` as a click on it does.
  void UserSelect(int index);

  // Called after the user selected a tab (the front panel's value field
  // takes the focus).
  std::function<void()> afterUserSelect;

 private:
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  ElTabControl* tabs_;
  Drawn<std::vector<std::string>> captions_{{}};  // a new strip has none
};

}  // namespace kv
