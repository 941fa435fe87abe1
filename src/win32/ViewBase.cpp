/*
 * Ties each view to its native control. Create makes the window, stores the view pointer in a
 * window property and subclasses the window, so SubclassProc sees each message before the
 * control's own procedure does. SubclassProc lets the view of a notifying child answer first, then
 * accessibility queries, then the view's OnMessage; on WM_NCDESTROY it removes the subclass,
 * property and tip and clears window_, so the destructor finds nothing left to undo. ApplyCommon
 * and ApplyPlacement give the control the model's font, bounds, tip, enabled state, visibility and
 * z-order, keeping what was last sent so that unchanged values send no message.
 */
#include "win32/ViewBase.h"

#include <commctrl.h>

#include "win32/Accessible.h"
#include "win32/Look.h"
#include "win32/ToolTips.h"

namespace kv {

namespace {
// ViewOf reads this property back from any handle, and the same subclass id is needed to remove
// the subclass again.
constexpr wchar_t kViewProperty[] = L"kvalon.view";
constexpr UINT_PTR kSubclassId = 1;

// The child window a notification to its parent comes from.
HWND NotifyingChild(UINT message, LPARAM lParam) {
  // Each message carries its child where the Win32 message defines it; an owner-drawn menu has no
  // child window, so its WM_DRAWITEM gets nullptr and stays with the parent's own view.
  switch (message) {
    case WM_COMMAND: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      return item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    default: return nullptr;
  }
}
}  // namespace


ViewBase::~ViewBase() {
  // window_ is nullptr once WM_NCDESTROY has run; otherwise the view goes before its window and
  // unhooks itself, so SubclassProc is not called with a freed view.
  if (window_ != nullptr && IsWindow(window_)) {
    RemoveWindowSubclass(window_, &ViewBase::SubclassProc, kSubclassId);
    RemovePropW(window_, kViewProperty);
  }
  // The model's link is cleared only while it still points here, so a newer view of the same model
  // keeps its registration.
  if (model_->View() == this) model_->SetView(nullptr);
}

ViewBase* ViewBase::ViewOf(HWND window) {
  return window != nullptr ? static_cast<ViewBase*>(GetPropW(window, kViewProperty)) : nullptr;
}

HWND ViewBase::HandleOf(const ElControl* model) {
  // The model holds a ControlView; a view of another kind gives nullptr.
  auto* view = dynamic_cast<ViewBase*>(model->View());
  return view != nullptr ? view->window_ : nullptr;
}

void ViewBase::Create(const wchar_t* className, const std::wstring& text, DWORD style,
                      DWORD exStyle, HWND parent) {
  const Bounds& b = model_->bounds;
  // A control is made shown when it will be (ApplyPlacement): one call less.
  if ((style & WS_CHILD) != 0 && model_->IsInSight()) style |= WS_VISIBLE;
  window_ = CreateWindowExW(exStyle, className, text.c_str(), style, Scaled(b.left), Scaled(b.top),
                            Scaled(b.width), Scaled(b.height), parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // Property and subclass are set before ModelChanged, so messages the control gets while first
  // drawn already reach this view.
  SetPropW(window_, kViewProperty, this);
  SetWindowSubclass(window_, &ViewBase::SubclassProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  if (parent != nullptr && (style & WS_CHILD) != 0)
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  model_->SetView(this);
  ModelChanged();
}

LRESULT CALLBACK ViewBase::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
  auto* view = reinterpret_cast<ViewBase*>(self);
  LRESULT result = 0;
  // A notification from a child goes first to the child's view; only when that view declines does
  // the parent go on with it.
  if (ViewBase* child = ViewOf(NotifyingChild(message, lParam));
      child != nullptr && child->Reflected(message, wParam, lParam, result))
    return result;
  if (message == WM_GETOBJECT && view->HandleAccessible(wParam, lParam, result)) return result;
  if (view->OnMessage(message, wParam, lParam, result)) return result;
  // Unhooking comes after OnMessage has seen WM_NCDESTROY; clearing window_ makes HandleOf and the
  // destructor see no window.
  if (message == WM_NCDESTROY) {
    DetachToolTip(window);
    RemoveWindowSubclass(window, &ViewBase::SubclassProc, kSubclassId);
    RemovePropW(window, kViewProperty);
    view->window_ = nullptr;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool ViewBase::HandleAccessible(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Answers only when there is a name to give or the control is a field caption to be skipped;
  // with an empty accessibleName the window's text is the name.
  if (model_->accessibleName.empty() && !fieldCaption_) return false;
  const std::wstring name =
      model_->accessibleName.empty() ? WindowText(window_) : ToWide(model_->accessibleName);
  return AnswerAccessibleObject(window_, wParam, lParam, name, fieldCaption_, result);
}

bool ViewBase::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool ViewBase::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: result = Colors(reinterpret_cast<HDC>(wParam)); return true;
    default: return false;
  }
}

void ViewBase::Redraw() {
  // Bounds and a font the control cannot have make ApplyCommon send both again, as after the
  // scaling changed.
  bounds_ = Bounds{-1, -1, -1, -1};
  font_ = nullptr;
  ModelChanged();
}

LRESULT ViewBase::Colors(HDC dc) const {
  SetTextColor(dc, ToColorRef(model_->font.color));
  SetBkColor(dc, ToColorRef(model_->color));
  return reinterpret_cast<LRESULT>(BrushFor(model_->color));
}

LRESULT ViewBase::FillBackground(HDC dc) const {
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, BrushFor(model_->color));
  return 1;
}

void ViewBase::SetText(const std::wstring& text) {
  drawing_ = true;
  SetWindowTextW(window_, text.c_str());
  drawing_ = false;
}

void ViewBase::ApplyCommon() {
  if (HFONT font = FontFor(model_->font); font != font_) {
    font_ = font;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // A client-aligned control is placed every time, because its parent's client size can change
  // while the model's bounds stay the same.
  if (bounds_ != model_->bounds || model_->align == AlignKind::Client) {
    bounds_ = model_->bounds;
    ApplyBounds(bounds_);
  }
  ApplyToolTip();
  // IsWindowEnabled returns a BOOL, so it is turned into bool before comparing with the model's
  // flag.
  if ((IsWindowEnabled(window_) != FALSE) != model_->enabled)
    EnableWindow(window_, model_->enabled);
}

void ViewBase::ApplyToolTip() {
  std::string tip = ToolTipText();
  if (toolTip_.Update(tip)) AttachToolTip(window_, ToWide(tip));
}

void ViewBase::ApplyShown() {
  const bool shown = model_->IsInSight();
  // The control's own WS_VISIBLE bit is read, not IsWindowVisible, so a control inside a hidden
  // parent still counts as shown by itself.
  const bool showing = (GetWindowLongW(window_, GWL_STYLE) & WS_VISIBLE) != 0;
  // SW_SHOWNA shows the control without activating it.
  if (showing != shown) ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

void ViewBase::ApplyPlacement() {
  ApplyShown();
  const ElControl* parent = model_->Parent();
  // Only the model that is last among its parent's children, the top one, raises its window; the
  // others keep their place.
  if (parent == nullptr || parent->Children().empty() || parent->Children().back() != model_)
    return;
  HWND top = GetWindow(window_, GW_HWNDFIRST);
  // GW_HWNDFIRST is the topmost sibling; when that is this window already, nothing is moved.
  if (top == window_) return;
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // After a raise, siblings underneath may now be covered, so the visibility of all of the
  // holder's children is checked again.
  HideCovered(*parent);
}

bool ViewBase::TakeFocus() {
  SetFocus(window_);
  return true;
}

void ViewBase::HideCovered(const ElControl& holder) {
  for (const ElControl* child : holder.Children()) {
    auto* view = dynamic_cast<ViewBase*>(child->View());
    // Children with no view yet, or whose window is already destroyed, are skipped.
    if (view != nullptr && view->window_ != nullptr) view->ApplyShown();
  }
}

void ViewBase::ApplyBounds(const Bounds& bounds) {
  HWND parent = GetParent(window_);
  // A client-aligned control fills its parent's client area, and the given bounds are not used.
  if (model_->align == AlignKind::Client && parent != nullptr) {
    RECT client;
    GetClientRect(parent, &client);
    MoveChild(window_, 0, 0, client.right, client.bottom);
    return;
  }
  MoveChild(window_, Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
            Scaled(bounds.height));
}

DWORD TextAlignStyle(TextAlignKind kind, DWORD left, DWORD right, DWORD center) {
  switch (kind) {
    case TextAlignKind::Right: return right;
    case TextAlignKind::Center: return center;
    case TextAlignKind::Left: break;
  }
  return left;
}

void MoveChild(HWND window, int left, int top, int width, int height) {
  RECT now{};
  GetWindowRect(window, &now);
  // GetWindowRect gives screen coordinates; mapping both corners into the parent's client
  // coordinates makes them comparable with the wanted place.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&now), 2);
  if (now.left == left && now.top == top && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  MoveWindow(window, left, top, width, height, TRUE);
}

SIZE TextExtent(HWND window, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  HDC dc = GetDC(window);
  // The font is selected into the window's DC only to measure, then the old object goes back
  // before the DC is released.
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

}  // namespace kv
