#include "win32/FormView.h"

#include <algorithm>

#include "win32/Keyboard.h"
#include "win32/Look.h"

namespace kv {

namespace {
constexpr wchar_t kWindowClass[] = L"KvalonWindow";
constexpr UINT kFirstMenuId = 1;
constexpr int kMenuItemPadding = 8;  // left and right of a caption

const wchar_t* WindowClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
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

COLORREF Rgb(uint32_t value) { return ToColorRef(value); }

// A gradient from `top` to `bottom`, one line at a time.
void FillGradient(HDC dc, const RECT& box, COLORREF top, COLORREF bottom) {
  const int height = std::max<int>(box.bottom - box.top, 1);
  for (int y = 0; y < height; ++y) {
    auto mix = [&](int a, int b) { return a + (b - a) * y / std::max(height - 1, 1); };
    const COLORREF line = RGB(mix(GetRValue(top), GetRValue(bottom)),
                              mix(GetGValue(top), GetGValue(bottom)),
                              mix(GetBValue(top), GetBValue(bottom)));
    SetDCBrushColor(dc, line);
    RECT row{box.left, box.top + y, box.right, box.top + y + 1};
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
}
}  // namespace

// --- Menu bar ------------------------------------------------------------

COLORREF MenuBarView::RestFace() { return GetSysColor(COLOR_BTNFACE); }
COLORREF MenuBarView::GradientLight() { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }
COLORREF MenuBarView::GradientDark() { return Rgb(0xF0CAA6); }

COLORREF MenuBarView::Frame() {
  const COLORREF base = GradientDark();
  return RGB(std::max(GetRValue(base) - 150, 0), std::max(GetGValue(base) - 150, 0),
             std::max(GetBValue(base) - 150, 0));
}

COLORREF MenuBarView::TextShadow() {
  const COLORREF base = GradientDark();
  auto lighten = [](int channel) { return channel + (255 - channel) * 9 / 10; };
  return RGB(lighten(GetRValue(base)), lighten(GetGValue(base)), lighten(GetBValue(base)));
}

MenuBarView::MenuBarView(ElMenuBar* model, HWND window) : menu_(model), window_(window) {}

MenuBarView::~MenuBarView() {
  if (menu_->View() == this) menu_->SetView(nullptr);
}

void MenuBarView::ModelChanged() {
  if (items_ == menu_->Items()) return;
  items_ = menu_->Items();
  HMENU bar = CreateMenu();
  for (size_t i = 0; i < items_.size(); ++i)
    AppendMenuW(bar, MF_OWNERDRAW, kFirstMenuId + i, reinterpret_cast<LPCWSTR>(i));
  MENUINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = BrushFor(ColorButtonFace);
  SetMenuInfo(bar, &info);
  HMENU old = GetMenu(window_);
  SetMenu(window_, bar);
  if (old != nullptr) DestroyMenu(old);
  bar_ = bar;
  DrawMenuBar(window_);
}

bool MenuBarView::Command(WPARAM wParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) != 0 || id < kFirstMenuId || id >= kFirstMenuId + items_.size()) return false;
  menu_->UserChoose(static_cast<int>(id - kFirstMenuId));
  return true;
}

bool MenuBarView::Measure(MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemData >= items_.size()) return false;
  const std::wstring caption = ToWide(items_[item.itemData]);
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, FontFor(menu_->font));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  item.itemWidth = static_cast<UINT>(size.cx + 2 * Scaled(kMenuItemPadding));
  item.itemHeight = static_cast<UINT>(std::max<LONG>(size.cy + Scaled(4), GetSystemMetrics(SM_CYMENU)));
  return true;
}

bool MenuBarView::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemData >= items_.size()) return false;
  HDC dc = item.hDC;
  const RECT box = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool highlighted = pressed || (item.itemState & ODS_HOTLIGHT) != 0;
  if (!highlighted) {
    SetDCBrushColor(dc, RestFace());
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  } else {
    FillGradient(dc, box, pressed ? GradientDark() : GradientLight(),
                 pressed ? GradientLight() : GradientDark());
    SetDCBrushColor(dc, Frame());
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  const std::wstring caption = ToWide(items_[item.itemData]);
  HGDIOBJ old = SelectObject(dc, FontFor(menu_->font));
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (highlighted) {
    RECT shadow = box;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, TextShadow());
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &shadow, format);
  }
  SetTextColor(dc, Rgb(menu_->font.color));
  RECT text = box;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
  SelectObject(dc, old);
  return true;
}

// --- Window --------------------------------------------------------------

FormView::FormView(ElForm* model, HWND owner) : ViewBase(model), form_(model) {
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
  if (Handle() != nullptr && IsWindow(Handle())) DestroyWindow(Handle());
}

void FormView::ModelChanged() {
  ApplyCommon();
  const std::wstring caption = ToWide(form_->Caption);
  if (WindowText(Handle()) != caption) SetText(caption);
  const bool shown = IsWindowVisible(Handle()) != FALSE;
  if (shown != form_->visible) ShowWindow(Handle(), form_->visible ? SW_SHOW : SW_HIDE);
  if (activations_ != form_->ActivationCount()) {
    activations_ = form_->ActivationCount();
    if (activating_ || !form_->visible) return;  // the system has activated it already
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    SetActiveWindow(Handle());
  }
}

void FormView::SetMenuBar(std::unique_ptr<MenuBarView> menu) {
  menu_ = std::move(menu);
  menu_->Menu()->SetView(menu_.get());
  menu_->ModelChanged();
}

void FormView::RestoreFocus() {
  if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) &&
      IsWindowEnabled(lastFocus_) && IsChild(Handle(), lastFocus_)) {
    SetFocus(lastFocus_);
    return;
  }
  const std::vector<HWND> order = ReadingTabOrder(Handle());
  if (!order.empty()) SetFocus(order.front());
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
      MoveWindow(control, 0, 0, client.right, client.bottom, TRUE);
    }
  }
}

bool FormView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CLOSE:
      form_->UserClose();  // an owned window only hides; the main one ends the program
      if (form_->IsMain() && form_->closed && afterClose) afterClose();
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus)) lastFocus_ = focus;
        return false;
      }
      if (form_->visible) {
        activating_ = true;
        form_->UserActivate();
        activating_ = false;
      }
      if (HIWORD(wParam) == 0) RestoreFocus();  // not while minimised
      return true;
    case WM_SETFOCUS:  // given to the frame, as after a message box
      RestoreFocus();
      return true;
    case WM_ERASEBKGND:
      result = FillBackground(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_SIZE: FillClientAligned(); return false;
    case WM_DPICHANGED: {
      SetScreenDpi(HIWORD(wParam));
      if (afterDpiChange) afterDpiChange();
      const RECT* place = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, place->left, place->top, place->right - place->left,
                   place->bottom - place->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    case WM_COMMAND: return lParam == 0 && menu_ != nullptr && menu_->Command(wParam);
    case WM_MEASUREITEM:
      if (menu_ == nullptr || !menu_->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
        return false;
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
