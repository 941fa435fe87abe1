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

#include "win32/ViewBase.h"
#include "widgets/ElForm.h"
#include "widgets/ElMenuBar.h"

namespace kv {

class FormView;

// The owner-drawn menu bar of a window: one item per model item, without
// sub-items, drawn flat: button face at rest, a gradient inside a one-pixel
// frame under the pointer (top to bottom) or pressed (bottom to top), and a
// highlighted caption drawn over a pale shadow.
class MenuBarView : public ControlView {
 public:
  // Draws nothing until its window has it (FormView::SetMenuBar).
  MenuBarView(ElMenuBar* model, HWND window);
  ~MenuBarView() override;
  void ModelChanged() override;

  ElMenuBar* Menu() const { return menu_; }
  // Makes the items again, so the window measures them again.
  void Rebuild() {
    items_.clear();
    ModelChanged();
  }
  // The window's WM_COMMAND for a menu item, WM_MEASUREITEM and
  // WM_DRAWITEM; true when the message was the menu's.
  bool Command(WPARAM wParam);
  bool Measure(MEASUREITEMSTRUCT& item) const;
  bool Draw(const DRAWITEMSTRUCT& item) const;

  // The colours of the look, public for the tests.
  static COLORREF RestFace();
  static COLORREF GradientLight();  // the system inactive-caption-text colour
  static COLORREF GradientDark();   // 0xF0CAA6
  static COLORREF Frame();          // 0xF0CAA6 less 150 in each channel
  static COLORREF TextShadow();     // 0xF0CAA6 lightened 90 % towards white

 private:
  ElMenuBar* menu_;
  HWND window_;
  HMENU bar_ = nullptr;
  std::vector<std::string> items_;
};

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

  // Called once the main window has closed and the program should end.
  std::function<void()> afterClose;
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
