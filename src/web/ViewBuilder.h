// Builds the views of the main window and the windows it owns by walking
// the control tree, each parent before its children, and puts each
// container's nodes in reading order: the order Tab follows and a screen
// reader reads.
#pragma once

#include <memory>
#include <vector>

#include "web/FormView.h"
#include "widgets/ViewTree.h"

namespace kv {

// Every view of the program's windows. Destroy it before the scheme. The
// main window's panels that nobody sees yet (the other tabs') get their
// views the first time the model brings them up, so a start makes only the
// nodes of the tab shown.
class WindowViews : private ViewFactory<int> {
 public:
  explicit WindowViews(ElForm* main);
  ~WindowViews();
  WindowViews(const WindowViews&) = delete;
  WindowViews& operator=(const WindowViews&) = delete;

  FormView& Main() const { return *windows_.front(); }
  // Puts the keyboard focus into the value field the user sees on the main
  // window. False when there is none.
  bool FocusFrontValueField() const;

 private:
  void BuildWindow(ElForm* form);
  // The views of the controls, kept in views_; each gives its node.
  template <class View, class Model>
  int Keep(Model& model, int parentNode);
  int MakeEdit(ElEdit& m, int parent) override;
  int MakeLabel(ElLabel& m, int parent) override;
  int MakeGroupBox(ElGroupBox& m, int parent) override;
  int MakeComboBox(ElComboBox& m, int parent) override;
  int MakeListBox(ElListBox& m, int parent) override;
  int MakeButton(ElButton& m, int parent) override;
  int MakeLinkButton(ElLinkButton& m, int parent) override;
  int MakeMemo(ElMemo& m, int parent) override;
  int MakeTabStrip(ElTabControl& m, int parent) override;
  // Puts a container's nodes in reading order, ties its labels to their
  // fields, names what the page reads alone and marks a calculator.
  void ChildrenMade(ElControl& control, int node) override;
  // Builds the waiting panels that are no longer covered.
  void BuildUncovered();

  std::vector<std::unique_ptr<FormView>> windows_;
  std::vector<std::unique_ptr<ViewBase>> views_;  // parents before children
  WaitingViews waiting_{[this] { BuildUncovered(); }};
  bool building_ = false;
};

}  // namespace kv
