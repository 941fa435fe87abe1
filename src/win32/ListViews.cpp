#include "win32/ListViews.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/Look.h"

namespace kv {

namespace {
constexpr int ComboVisibleItems = 12;
}  // namespace

// --- What both share -----------------------------------------------------

bool ListView::DrawItems() {
  if (!items_.Update(list_->Items())) return false;
  SendMessageW(Handle(), messages_.reset, 0, 0);
  for (const std::string& item : list_->Items())
    SendMessageW(Handle(), messages_.add, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  return true;
}

void ListView::DrawChoice() {
  if (SendMessageW(Handle(), messages_.getChoice, 0, 0) != list_->Selected())
    SendMessageW(Handle(), messages_.setChoice, static_cast<WPARAM>(list_->Selected()), 0);
}

void ListView::UserPick() {
  list_->UserPick(static_cast<int>(SendMessageW(Handle(), messages_.getChoice, 0, 0)));
  ModelChanged();
}

// --- Drop-down list ------------------------------------------------------

ComboView::ComboView(ElComboBox* model, HWND parent)
    : ListView(model, {CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL}) {
  Create(L"ComboBox", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
         0, parent);
  SendMessageW(Handle(), CB_SETMINVISIBLE, ComboVisibleItems, 0);
}

void ComboView::ModelChanged() {
  drawing_ = true;
  ApplyCommon();
  ApplyPlacement();
  if (DrawItems()) {
    int widest = 0;
    HFONT font = FontFor(list_->font);
    for (const std::string& item : list_->Items())
      widest = std::max(widest, static_cast<int>(TextExtent(Handle(), font, ToWide(item)).cx));
    // A name wider than the closed list (such as "квадратный миллиметр")
    // shows whole in the list that drops down.
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, widest + GetSystemMetrics(SM_CXVSCROLL) + 8, 0);
    ApplyBounds(list_->bounds);
  }
  DrawChoice();
  ApplyToolTip();  // the item chosen may be cut, or no longer
  RedrawCutItem();
  drawing_ = false;
}

// The control draws its item at once, outside WM_PAINT, when the selection,
// the focus or the open list changes: a paint after it marks the cut again.
void ComboView::RedrawCutItem() {
  if (ItemCut()) InvalidateRect(Handle(), nullptr, FALSE);
}

RECT ComboView::ItemRoom() const {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(Handle(), &info)) GetClientRect(Handle(), &info.rcItem);
  return info.rcItem;
}

std::wstring ComboView::ShownItem() const {
  const RECT room = ItemRoom();
  HFONT font = FontFor(list_->font);
  // The control draws the item a pixel or two inside its room.
  return ToWide(list_->ShownItem(room.right - room.left - 4, [&](std::string_view text) {
    return static_cast<int>(TextExtent(Handle(), font, ToWide(text)).cx);
  }));
}

bool ComboView::ItemCut() const {
  const int selected = list_->Selected();
  return selected >= 0 && ShownItem() != ToWide(list_->Items()[selected]);
}

void ComboView::DrawCutItem() {
  if (!ItemCut()) return;
  RECT room = ItemRoom();
  // Chosen in a closed box with the focus: drawn as a selection.
  const bool highlighted =
      GetFocus() == Handle() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) == 0;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontFor(list_->font));
  FillRect(dc, &room, highlighted ? GetSysColorBrush(COLOR_HIGHLIGHT) : BrushFor(list_->color));
  SetTextColor(dc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(list_->font.color));
  SetBkMode(dc, TRANSPARENT);
  room.left += 2;
  const std::wstring shown = ShownItem();
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &room,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (highlighted) {
    room.left -= 2;
    DrawFocusRect(dc, &room);
  }
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
}

bool ComboView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      result = DefSubclassProc(Handle(), message, wParam, lParam);
      DrawCutItem();
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      result = DefSubclassProc(Handle(), message, wParam, lParam);
      RedrawCutItem();
      return true;
    default: return false;
  }
}

// The window of a drop-down list is as tall as the list when dropped.
void ComboView::ApplyBounds(const Bounds& bounds) {
  const int itemHeight = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  const int shown = std::clamp(static_cast<int>(items_.Value().size()), 1, ComboVisibleItems);
  MoveChild(Handle(), Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
            Scaled(bounds.height) + shown * std::max(itemHeight, 1) + 2);
}

bool ComboView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_COMMAND) return ViewBase::Reflected(message, wParam, lParam, result);
  const int code = CommandCode(wParam);
  const bool dropped = SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
  // A pick from the open list ends with CBN_SELENDOK, also when the same
  // item is picked again; the arrow keys on the closed list change the
  // selection at once.
  if (!drawing_ && (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped))) UserPick();
  RedrawCutItem();
  result = 0;
  return true;
}

// --- List box ------------------------------------------------------------

ListBoxView::ListBoxView(ElListBox* model, HWND parent)
    : ListView(model, {LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_SETCURSEL}) {
  Create(L"ListBox", L"",
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
         WS_EX_CLIENTEDGE, parent);
}

void ListBoxView::ModelChanged() {
  drawing_ = true;
  ApplyCommon();
  ApplyPlacement();
  DrawItems();
  DrawChoice();
  drawing_ = false;
}

bool ListBoxView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_COMMAND) return ViewBase::Reflected(message, wParam, lParam, result);
  if (!drawing_ && CommandCode(wParam) == LBN_SELCHANGE) UserPick();
  result = 0;
  return true;
}

}  // namespace kv
