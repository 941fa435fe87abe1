// The view of a window's menu bar.
#pragma once

#include <string>
#include <vector>

#include "win32/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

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
    items_.Forget();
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
  Drawn<std::vector<std::string>> items_{{}};  // a new bar has none
};

}  // namespace kv
