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
  // The main window's view with its menu bar; the controls on it get
  // theirs when the window is first shown, the panels that lie under others
  // then (the tabs not chosen) the first time they come up, and a window it
  // owns the first time it is shown. A unit label is only the caption of
  // the result field beside it, which carries the unit as its name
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
  // The view of `form` (the main window or one it owns), or nullptr
  // (also for a window not shown yet).
  FormView* ViewOf(const ElForm* form) const;

 private:
  // Stands in for the view not made yet of a control on the main window or
  // of a window it owns.
  class Later : public ControlView {
   public:
    Later(ElControl* model, MainViews* views);
    ~Later() override;
    void ModelChanged() override { views_->BuildWaiting(); }
    ElControl* Model() const { return model_; }

   private:
    ElControl* model_;
    MainViews* views_;
  };

  // The view of `form` with its menu bar; with `controlsLater` its other
  // controls wait, else they are made too.
  FormView* BuildWindow(ElForm* form, HWND owner, bool controlsLater);
  void BuildControl(ElControl* control, HWND parent);
  // Makes the views that waited and may be seen now: once the main window
  // is shown, its controls that are not covered, each stacked under the
  // first control above it that has a window; a window it owns once that
  // is shown.
  void BuildWaiting();
  void BuildOwnedWindow(ElForm* form);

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
