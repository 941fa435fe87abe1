// What every view shares: it draws the state that all windowed elements
// have (place, font, colours, visibility, z-order, tool-tip) on its native
// control, and takes the control's messages before the control's own
// window procedure does. A parent hands the notifications of a child
// (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) to the child's view,
// so each view reads the user's input of its own control. A view must be
// destroyed after its window and before its model.
#pragma once

#include <windows.h>

#include <string>

#include "widgets/Drawn.h"
#include "widgets/ElControl.h"

namespace kv {

class ViewBase : public ControlView {
 public:
  explicit ViewBase(ElControl* model) : model_(model) {}
  ~ViewBase() override;

  ElControl* Model() const { return model_; }
  HWND Handle() const { return window_; }

  // The view of a window made by a view, or nullptr.
  static ViewBase* ViewOf(HWND window);
  // The window of `model`'s view, or nullptr when it has none.
  static HWND HandleOf(const ElControl* model);

  bool TakeFocus() override;

  // Hides the controls on `holder` that lie wholly under controls above
  // them (ElControl::IsCovered: the panels of the other tabs) and shows
  // the others again, so that what nobody sees takes no Tab key and is not
  // read out.
  static void HideCovered(const ElControl& holder);

  // Draws the whole model again, as for a new resolution.
  void Redraw();

  // Marks the view as the visible caption of a field that carries the same
  // text as its accessible name: a screen reader then skips it, so the unit
  // is not read twice.
  void SetFieldCaption() { fieldCaption_ = true; }
  bool IsFieldCaption() const { return fieldCaption_; }

 protected:
  // Makes the control with the model's place and text, takes its messages,
  // registers with the model and draws it the first time. The new control
  // goes on top of its siblings, as the model's control did when built.
  void Create(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
              HWND parent);
  // A message for this control, before the control's own procedure; true
  // when handled (then `result` is returned).
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A notification the parent received from this control (WM_COMMAND,
  // WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM); true when the view answered it
  // in `result`.
  virtual bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Place, font and tool-tip from the model; each is given to the control
  // only when it differs from what was given before.
  void ApplyCommon();
  // Visibility and z-order of a control inside a window: raises the control
  // when its model is on top of its siblings.
  void ApplyPlacement();
  // Shows the control when its model is visible, inside its parent and not
  // covered; hides it otherwise.
  void ApplyShown();
  // The model's bounds relative to the parent's client area.
  virtual void ApplyBounds(const Bounds& bounds);
  // The tip the control shows: the model's own.
  virtual std::string ToolTipText() const { return model_->toolTip; }
  // Gives the control ToolTipText() when it changed.
  void ApplyToolTip();
  // The colours of a WM_CTLCOLOR* answer: the model's background and font
  // colour on `dc`, and the background brush.
  LRESULT Colors(HDC dc) const;
  // Fills the client area on `dc` with the model's background colour: the
  // answer to WM_ERASEBKGND.
  LRESULT FillBackground(HDC dc) const;
  // Sets the control's text without taking the change as the user's.
  void SetText(const std::wstring& text);

  bool drawing_ = false;  // a change the view makes, not the user

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  bool HandleAccessible(WPARAM wParam, LPARAM lParam, LRESULT& result);

  ElControl* model_;
  HWND window_ = nullptr;
  Bounds bounds_{-1, -1, -1, -1};
  HFONT font_ = nullptr;
  Drawn<std::string> toolTip_;
  bool fieldCaption_ = false;
};

// The style bit of `kind` among the three alignment styles of a control.
DWORD TextAlignStyle(TextAlignKind kind, DWORD left, DWORD right, DWORD center);
// The notification code of a WM_COMMAND.
inline int CommandCode(WPARAM wParam) { return HIWORD(wParam); }
// Pixels a text takes in a font.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text);
// MoveWindow for a child control, left out when the control is at that
// place and of that size already (as it is when just made there): a move
// has the control lay itself out again.
void MoveChild(HWND window, int left, int top, int width, int height);

}  // namespace kv
