// Builds the views of the main window by walking its control tree, each
// parent before its children and siblings from the bottom of the z-order
// to the top, so the windows stack as the model does; and the views of the
// windows it owns.
#pragma once

#include <memory>
#include <vector>

#include "widgets/ViewTree.h"
#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/FormView.h"
#include "win32/LinkButtonView.h"
#include "win32/ListViews.h"
#include "win32/TabView.h"

namespace kv {

// The view class of each kind of control.
using WindowViewKinds = ViewKinds<EditView, LabelView, GroupBoxView, ComboView, ListBoxView,
                                ButtonView, LinkButtonView, MemoView, TabView>;

class MainViews : private KeptViews<HWND, ViewBase, WindowViewKinds> {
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

  FormView& Main() const { return *main_; }
  // The tab strip of the main window, or nullptr.
  TabView* Tabs() const { return tabs_; }
  // Draws every view again for the current resolution (Look.h).
  void Rescale();
  // The view of `form` (the main window or one it owns), or nullptr
  // (also for a window not shown yet).
  FormView* ViewOf(const ElForm* form) const;

 private:
  // The view of `form` with its menu bar; with `controlsLater` its other
  // controls wait, else they are made too.
  FormView* BuildWindow(ElForm* form, HWND owner, bool controlsLater);
  HWND HandleOf(const ViewBase& view) const override { return view.Handle(); }
  // The tab strip's view, remembered as the main window's.
  HWND MakeTabStrip(ElTabControl& m, HWND parent) override;
  // Makes the views that waited and may be seen now: once the main window
  // is shown, its controls that are not covered, each stacked under the
  // first control above it that has a window; a window it owns once that
  // is shown.
  void BuildWaiting();
  void BuildOwnedWindow(ElForm* form);

  WaitingViews later_{[this] { BuildWaiting(); }};
  bool building_ = false;
  FormView* main_ = nullptr;
  TabView* tabs_ = nullptr;
};

}  // namespace kv
