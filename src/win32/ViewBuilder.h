// Builds the views of the main window by walking its control tree, each
// parent before its children and siblings from the bottom of the z-order
// to the top, so the windows stack as the model does; and the views of the
// windows it owns.
#pragma once

#include <memory>
#include <vector>

#include "win32/FormView.h"

namespace kv {

class ElControl;
class TabView;

class MainViews {
 public:
  // The main window's view, with a view for every control on it, its
  // menu bar, and every window it owns; a unit label is only the caption
  // of the result field beside it, which carries the unit as its name
  // (ViewBase::SetFieldCaption). Delete it before the scheme.
  explicit MainViews(ElForm* main);
  // Destroys the windows, then the views.
  ~MainViews();
  MainViews(const MainViews&) = delete;
  MainViews& operator=(const MainViews&) = delete;

  FormView& Main() const { return *main_; }
  // The tab strip of the main window, or nullptr.
  TabView* Tabs() const { return tabs_; }
  // Draws every view again for the current resolution (Look.h).
  void Rescale();
  // The view of `form` (the main window or one it owns), or nullptr.
  FormView* ViewOf(const ElForm* form) const;

 private:
  FormView* BuildWindow(ElForm* form, HWND owner);
  void BuildControl(ElControl* control, HWND parent);

  std::vector<std::unique_ptr<ViewBase>> views_;  // windows first
  FormView* main_ = nullptr;
  TabView* tabs_ = nullptr;
};

// Puts the keyboard focus into the value field that the user sees on the
// main window: the editable number-mode field of the topmost panel that has
// one. False when there is none.
bool FocusFrontValueField(const FormView& main);

}  // namespace kv
