// The view of a window: a top-level window of the class "KvalonWindow"
// whose client area holds the controls (below the menu bar, if any). The
// main window has a fixed size and no maximize box; an owned window is a
// sizable top-level window owned by the main window (above it, minimised
// with it, without a task-bar button of its own) that only hides when
// closed, so it keeps its place, size and scroll position. The model's
// sizes are outer sizes, as CreateWindow takes them. A window that becomes
// active again gives the focus back to the control that had it, as a
// dialog does, so the keyboard goes on where the user left it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win32/MenuBarView.h"
#include "win32/ViewBase.h"
#include "widgets/ElForm.h"

namespace kv {

class FormView;

class FormView : public ViewBase {
 public:
  // `owner`: the owner's window, nullptr for the main window.
  FormView(ElForm* model, HWND owner);
  ~FormView() override;
  void ModelChanged() override;

  ElForm* Form() const { return form_; }
  MenuBarView* MenuBar() const { return menu_.get(); }
  // Gives the window its menu bar and draws it: the window measures and
  // draws the items through it.
  void SetMenuBar(std::unique_ptr<MenuBarView> menu);
  // For a view made when its model was first shown: shows the window and
  // brings it to the front, as the view would have for that Show.
  void ShowFirstTime();

  // Called when the model has become visible, before the window shows.
  std::function<void()> beforeShow;

  // Called when the main window is asked to close, before it closes: the
  // keys already queued are taken first.
  std::function<void()> beforeClose;
  // Called once the main window has closed and the program should end.
  std::function<void()> afterClose;
  // Called when the session ends (WM_ENDSESSION): the program must end
  // before it returns, since the system may end the process afterwards.
  std::function<void()> atEndOfSession;
  // Called when the window has moved to a screen of another resolution
  // (ScreenDpi is the new one), before it takes its new place.
  std::function<void()> afterDpiChange;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ApplyBounds(const Bounds& bounds) override;
  void FillClientAligned();

  // Puts the focus back where it was when the window was last active, or
  // on the first control in the Tab order (the main window's value field).
  void RestoreFocus();

  ElForm* form_;
  std::unique_ptr<MenuBarView> menu_;
  HWND lastFocus_ = nullptr;  // the control that had the focus at deactivation
  int activations_ = 0;
  bool activating_ = false;  // telling the model of the system's activation
};

}  // namespace kv
