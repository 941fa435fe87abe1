// Builds the views of the main window and the windows it owns by walking
// the control tree, each parent before its children, and puts each
// container's nodes in reading order: the order Tab follows and a screen
// reader reads.
#pragma once

#include <memory>
#include <vector>

#include "web/BasicViews.h"
#include "web/EditView.h"
#include "web/FormView.h"
#include "web/ListViews.h"
#include "web/TabView.h"
#include "widgets/ViewTree.h"

namespace kv {

// Every view of the program's windows. Destroy it before the scheme. The
// main window's panels that nobody sees yet (the other tabs') get their
// views the first time the model brings them up, so a start makes only the
// nodes of the tab shown.
// The view class of each kind of control.
using PageViewKinds = ViewKinds<EditView, LabelView, GroupBoxView, ComboView, ListBoxView,
                              ButtonView, LinkButtonView, MemoView, TabView>;

class WindowViews : private KeptViews<int, ViewBase, PageViewKinds> {
 public:
  explicit WindowViews(ElForm* main);
  ~WindowViews();

  FormView& Main() const { return *windows_.front(); }
  // Puts the keyboard focus into the value field the user sees on the main
  // window. False when there is none.
  bool FocusFrontValueField() const;

 private:
  void BuildWindow(ElForm* form);
  int HandleOf(const ViewBase& view) const override { return view.Node(); }
  // Puts a container's nodes in reading order, ties its labels to their
  // fields, names what the page reads alone and marks a calculator.
  void ChildrenMade(ElControl& control, int node) override;
  // Builds the waiting panels that are no longer covered.
  void BuildUncovered();

  std::vector<std::unique_ptr<FormView>> windows_;
  WaitingViews waiting_{[this] { BuildUncovered(); }};
  bool building_ = false;
};

}  // namespace kv
