/*
 * Draws the window's menu bar as owner-drawn items and passes a chosen item to the model.
 * ModelChanged builds a new HMENU when the model's items change. Each item's ID is kFirstMenuId
 * plus its index, and its item data is the index itself. The window sends WM_MEASUREITEM,
 * WM_DRAWITEM and WM_COMMAND here: Measure and Draw check that the item data is in range and read
 * the caption from items_, and Command maps an ID back to the index. All highlight colours come
 * from one base colour and the system colours, and each is computed anew on every draw.
 */
#include "win32/MenuBarView.h"

#include <algorithm>

#include "win32/Look.h"

namespace kv {

namespace {
constexpr UINT kFirstMenuId = 1;
constexpr int kMenuItemPadding = 8;  // left and right of a caption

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
    // The DC brush takes a new colour on each line, so no brush has to be made per line.
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
}
}  // namespace

COLORREF MenuBarView::RestFace() { return GetSysColor(COLOR_BTNFACE); }
COLORREF MenuBarView::GradientLight() { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }
COLORREF MenuBarView::GradientDark() { return Rgb(0xF0CAA6); }

COLORREF MenuBarView::Frame() {
  const COLORREF base = GradientDark();
  // Each channel is 150 lower, stopping at 0: a channel of 200 becomes 50, and 100 becomes 0.
  return RGB(std::max(GetRValue(base) - 150, 0), std::max(GetGValue(base) - 150, 0),
             std::max(GetBValue(base) - 150, 0));
}

COLORREF MenuBarView::TextShadow() {
  const COLORREF base = GradientDark();
  // Each channel moves 90% of the way to white: 100 becomes 100+155*9/10 = 239.
  auto lighten = [](int channel) { return channel + (255 - channel) * 9 / 10; };
  return RGB(lighten(GetRValue(base)), lighten(GetGValue(base)), lighten(GetBValue(base)));
}

MenuBarView::MenuBarView(ElMenuBar* model, HWND window) : menu_(model), window_(window) {}

MenuBarView::~MenuBarView() {
  // The model's link is cleared only while it still points at this view, so a view made later is
  // not unhooked.
  if (menu_->View() == this) menu_->SetView(nullptr);
}

void MenuBarView::ModelChanged() {
  // Update returns false when the items are unchanged, and the bar is not rebuilt then.
  if (!items_.Update(menu_->Items())) return;
  HMENU bar = CreateMenu();
  for (size_t i = 0; i < items_.Value().size(); ++i)
    AppendMenuW(bar, MF_OWNERDRAW, kFirstMenuId + i, reinterpret_cast<LPCWSTR>(i));
  MENUINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = BrushFor(ColorButtonFace);
  SetMenuInfo(bar, &info);
  HMENU old = GetMenu(window_);
  SetMenu(window_, bar);
  // The old menu is destroyed only after the new one is attached to the window.
  if (old != nullptr) DestroyMenu(old);
  bar_ = bar;
  DrawMenuBar(window_);
}

bool MenuBarView::Command(WPARAM wParam) {
  const UINT id = LOWORD(wParam);
  // A nonzero high word is not a menu pick, and IDs outside this bar's range go back to the
  // caller. With 3 items, only IDs 1 to 3 are taken.
  if (HIWORD(wParam) != 0 || id < kFirstMenuId || id >= kFirstMenuId + items_.Value().size())
    return false;
  menu_->UserChoose(static_cast<int>(id - kFirstMenuId));
  return true;
}

bool MenuBarView::Measure(MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemData >= items_.Value().size()) return false;
  const std::wstring caption = ToWide(items_.Value()[item.itemData]);
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, FontFor(menu_->font));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // The padding is added on both sides and scaled: 8 pixels become 12 at 144 dpi.
  item.itemWidth = static_cast<UINT>(size.cx + 2 * Scaled(kMenuItemPadding));
  // The item is never shorter than the system's menu bar height.
  item.itemHeight = static_cast<UINT>(std::max<LONG>(size.cy + Scaled(4), GetSystemMetrics(SM_CYMENU)));
  return true;
}

bool MenuBarView::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemData >= items_.Value().size()) return false;
  HDC dc = item.hDC;
  const RECT box = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool highlighted = pressed || (item.itemState & ODS_HOTLIGHT) != 0;
  if (!highlighted) {
    SetDCBrushColor(dc, RestFace());
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  } else {
    // A pressed item reverses the gradient, so it runs dark to light.
    FillGradient(dc, box, pressed ? GradientDark() : GradientLight(),
                 pressed ? GradientLight() : GradientDark());
    SetDCBrushColor(dc, Frame());
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  const std::wstring caption = ToWide(items_.Value()[item.itemData]);
  HGDIOBJ old = SelectObject(dc, FontFor(menu_->font));
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (highlighted) {
    RECT shadow = box;
    // The shadow is drawn 1 pixel right and down first, and the caption is drawn over it.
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

}  // namespace kv
