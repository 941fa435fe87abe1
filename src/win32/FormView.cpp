/*
 * Makes and runs the top-level window of a form model: the window class is registered on first
 * use, and each ModelChanged brings the caption, visibility and activation into line with the
 * model. Activation is tracked by comparing activations_ with the model's ActivationCount, so a
 * change raises the window unless WM_ACTIVATE is what caused it (activating_). Focus is remembered
 * when the window goes inactive and restored when it is activated or the frame itself gets focus.
 * An attached menu bar view handles menu commands and owner-drawn item messages. The owner hooks
 * in through beforeShow, beforeClose, afterClose, atEndOfSession and afterDpiChange.
 */
#include "win32/FormView.h"

#include <algorithm>

#include "widgets/WindowRules.h"
#include "win32/Look.h"

namespace kv {

namespace {
constexpr wchar_t kWindowClass[] = L"KvalonWindow";

const wchar_t* WindowClass() {
  // Static initialisation runs the lambda once, on the first call, so every form shares one
  // registration.
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_DBLCLKS makes windows of this class receive double-click messages.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass);
  }();
  (void)atom;
  return kWindowClass;
}

DWORD StyleFor(const ElForm& form) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (form.MinimizeBox) style |= WS_MINIMIZEBOX;
  if (form.Sizable) style |= WS_THICKFRAME;
  // A maximise box is added only to a sizable window.
  if (form.MaximizeBox && form.Sizable) style |= WS_MAXIMIZEBOX;
  return style;
}

// The icon resource at the system's size for `metric`; nullptr when the
// program has none of that name.
HICON IconFor(const std::string& name, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), ToWide(name).c_str(),
                                       IMAGE_ICON, GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

}  // namespace

// --- Window --------------------------------------------------------------

FormView::FormView(ElForm* model, HWND owner) : ViewBase(model), form_(model) {
  // The count is read before the window exists, so ModelChanged reacts only to activations
  // requested from here on.
  activations_ = model->ActivationCount();
  Create(WindowClass(), ToWide(model->Caption), StyleFor(*model), 0, owner);
  const std::string icon = model->EffectiveIcon();
  if (HICON big = IconFor(icon, SM_CXICON, SM_CYICON))
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (HICON small = IconFor(icon, SM_CXSMICON, SM_CYSMICON))
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

FormView::~FormView() {
  menu_.reset();
  // The handle is checked first because the window may already have been destroyed.
  if (Handle() != nullptr && IsWindow(Handle())) DestroyWindow(Handle());
}

void FormView::ModelChanged() {
  ApplyCommon();
  const std::wstring caption = ToWide(form_->Caption);
  if (WindowText(Handle()) != caption) SetText(caption);
  const bool shown = IsWindowVisible(Handle()) != FALSE;
  if (shown != form_->visible) {
    // beforeShow runs only when a hidden window is about to be shown, before ShowWindow.
    if (form_->visible && beforeShow) beforeShow();
    ShowWindow(Handle(), form_->visible ? SW_SHOW : SW_HIDE);
  }
  if (activations_ != form_->ActivationCount()) {
    activations_ = form_->ActivationCount();
    // During WM_ACTIVATE, UserActivate may raise the count and call back into here with
    // activating_ true; the new count is then recorded without forcing the window forward a second
    // time.
    if (activating_ || !form_->visible) return;  // the system has activated it already
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
  }
}

void FormView::ShowFirstTime() {
  --activations_;  // the activation that showed the model came before this view
  ModelChanged();
}

void FormView::SetMenuBar(std::unique_ptr<MenuBarView> menu) {
  menu_ = std::move(menu);
  menu_->Menu()->SetView(menu_.get());
  menu_->ModelChanged();
}

void FormView::RestoreFocus() {
  // The remembered control is used only if it still exists, is visible and enabled, and lies
  // inside this window; otherwise the first control in tab order that has a native window gets the
  // focus.
  if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) &&
      IsWindowEnabled(lastFocus_) && IsChild(Handle(), lastFocus_)) {
    SetFocus(lastFocus_);
    return;
  }
  for (ElControl* control : TabOrder(*form_))
    if (HWND handle = HandleOf(control)) {
      SetFocus(handle);
      return;
    }
}

void FormView::ApplyBounds(const Bounds& bounds) {
  MoveWindow(Handle(), Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
             Scaled(bounds.height), TRUE);
}

void FormView::FillClientAligned() {
  for (ElControl* child : form_->Children()) {
    if (child->align != AlignKind::Client) continue;
    if (HWND control = HandleOf(child)) {
      RECT client;
      GetClientRect(Handle(), &client);
      // Each client-aligned child is stretched over the whole client area, so two of them would
      // cover each other.
      MoveWindow(control, 0, 0, client.right, client.bottom, TRUE);
    }
  }
}

bool FormView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CLOSE:
      if (form_->IsMain() && beforeClose) beforeClose();
      form_->UserClose();  // an owned window only hides; the main one ends the program
      if (form_->IsMain() && form_->closed && afterClose) afterClose();
      return true;
    case WM_QUERYENDSESSION:
      result = TRUE;  // nothing to ask: every change is saved as it is made
      return true;
    case WM_ENDSESSION:
      if (wParam != FALSE && form_->IsMain() && atEndOfSession) atEndOfSession();
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus)) lastFocus_ = focus;
        // Returning false lets the default handling of the deactivation go on.
        return false;
      }
      if (form_->visible) {
        activating_ = true;
        form_->UserActivate();
        activating_ = false;
      }
      // A non-zero high word means the window is minimised.
      if (HIWORD(wParam) == 0) RestoreFocus();  // not while minimised
      return true;
    case WM_SETFOCUS:  // given to the frame, as after a message box
      RestoreFocus();
      return true;
    case WM_ERASEBKGND:
      result = FillBackground(reinterpret_cast<HDC>(wParam));
      return true;
    // Returning false lets default processing of WM_SIZE continue after the children are resized.
    case WM_SIZE: FillClientAligned(); return false;
    case WM_DPICHANGED: {
      SetScreenDpi(HIWORD(wParam));
      if (afterDpiChange) afterDpiChange();
      // lParam holds the position and size the system suggests for the new DPI, applied after the
      // scale is updated.
      const RECT* place = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, place->left, place->top, place->right - place->left,
                   place->bottom - place->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    // lParam is zero for menu and accelerator commands; the message counts as handled only when
    // the menu view recognises the command.
    case WM_COMMAND: return lParam == 0 && menu_ != nullptr && menu_->Command(wParam);
    case WM_MEASUREITEM:
      if (menu_ == nullptr || !menu_->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
        return false;
      // TRUE reports the menu item as measured; items the menu does not own go on to default
      // handling.
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      if (menu_ == nullptr || !menu_->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return false;
      result = TRUE;
      return true;
    default: return false;
  }
}

}  // namespace kv
