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
  // menu bar, and every window it owns; the panels that lie under others
  // (the tabs not chosen) get theirs the first time they come up. A unit
  // label is only the caption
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
  // Stands in for the view of a covered panel of the main window.
  class Later : public ControlView {
   public:
    Later(ElControl* model, MainViews* views);
    ~Later() override;
    void ModelChanged() override { views_->BuildUncovered(); }
    ElControl* Model() const { return model_; }

   private:
    ElControl* model_;
    MainViews* views_;
  };

  FormView* BuildWindow(ElForm* form, HWND owner, bool panelsLater);
  void BuildControl(ElControl* control, HWND parent);
  // Builds the views of the waiting panels no longer covered, each stacked
  // under the first control above it that has a window.
  void BuildUncovered();

  std::vector<std::unique_ptr<ViewBase>> views_;  // windows first
  std::vector<std::unique_ptr<Later>> later_;
  bool building_ = false;
  FormView* main_ = nullptr;
  TabView* tabs_ = nullptr;
};

// Puts the keyboard focus into the value field that the user sees on the
// main window: the editable number-mode field of the topmost panel that has
// one. False when there is none.
bool FocusFrontValueField(const FormView& main);

}  // namespace kv
