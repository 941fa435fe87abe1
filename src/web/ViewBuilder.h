// Builds the views of the main window and the windows it owns by walking
// the control tree, each parent before its children, and puts each
// container's nodes in reading order: the order Tab follows and a screen
// reader reads.
#pragma once

#include <memory>
#include <vector>

#include "web/FormView.h"

namespace kv {

class ElControl;

// Every view of the program's windows. Destroy it before the scheme. The
// main window's panels that nobody sees yet (the other tabs') get their
// views the first time the model brings them up, so a start makes only the
// nodes of the tab shown.
class WindowViews {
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
  class Stand;

  void BuildWindow(ElForm* form);
  void BuildControl(ElControl* control, int parentNode);
  // Builds the waiting panels that are no longer covered.
  void BuildUncovered();

  std::vector<std::unique_ptr<FormView>> windows_;
  std::vector<std::unique_ptr<ViewBase>> views_;  // parents before children
  std::vector<std::unique_ptr<Stand>> waiting_;
  bool building_ = false;
};

}  // namespace kv
