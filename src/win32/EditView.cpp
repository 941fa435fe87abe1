#include "win32/EditView.h"

#include <commctrl.h>

#include <cstring>

#include "runtime/Win32Text.h"
#include "win32/Look.h"

namespace kv {

EditView::EditView(ElEdit* model, HWND parent) : ViewBase(model), edit_(model) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL |
                TextAlignStyle(model->Alignment, ES_LEFT, ES_RIGHT, ES_CENTER);
  if (model->ReadOnly) style |= ES_READONLY;
  if (model->border == BorderKind::Single) style |= WS_BORDER;
  const DWORD exStyle = model->border == BorderKind::Sunken ? WS_EX_CLIENTEDGE : 0;
  Create(L"Edit", ToWide(model->Text()), style, exStyle, parent);
  // Made after the model took its text (a panel shown for the first time):
  // the caret where a change of text would have put it.
  if (!model->ReadOnly) SendMessageW(Handle(), EM_SETSEL, model->Caret(), model->Caret());
}

void EditView::ModelChanged() {
  ApplyCommon();
  ApplyPlacement();
  const bool readOnly = (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != edit_->ReadOnly) SendMessageW(Handle(), EM_SETREADONLY, edit_->ReadOnly, 0);
  // The caret follows the model only with a new text: between edits it is
  // where the user moved it. A read-only field shows its text from the
  // start, so a number too long for it loses its last digits, not its first.
  const std::wstring shown = ToWide(edit_->Text());
  if (WindowText(Handle()) != shown) {
    SetText(shown);
    const int caret = edit_->ReadOnly ? 0 : edit_->Caret();
    SendMessageW(Handle(), EM_SETSEL, caret, caret);
    if (edit_->ReadOnly) SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
  }
  ApplyToolTip();
}

bool EditView::TextCut() const {
  RECT room{};
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  return TextExtent(Handle(), FontFor(edit_->font), WindowText(Handle())).cx > room.right - room.left;
}

std::string EditView::ToolTipText() const { return edit_->ToolTipShown(TextCut()); }

void EditView::DrawCutMarks() {
  if (!TextCut() || !edit_->MarksCut(GetFocus() == Handle())) return;
  RECT room{};
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  HFONT font = FontFor(edit_->font);
  // Where the text starts and ends, scrolled as the control shows it.
  const int left = static_cast<short>(LOWORD(SendMessageW(Handle(), EM_POSFROMCHAR, 0, 0)));
  const int right = left + TextExtent(Handle(), font, WindowText(Handle())).cx;
  static const wchar_t mark[] = L"\x2026";
  const int markWidth = TextExtent(Handle(), font, mark).cx + 1;
  HideCaret(Handle());
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, ToColorRef(edit_->font.color));
  SetBkMode(dc, TRANSPARENT);
  auto drawMark = [&](int x) {
    RECT box{x, room.top, x + markWidth, room.bottom};
    FillRect(dc, &box, BrushFor(edit_->color));
    DrawTextW(dc, mark, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  if (left < room.left - 1) drawMark(room.left);
  if (right > room.right + 2) drawMark(room.right - markWidth);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  ShowCaret(Handle());
}

void EditView::UserCopy() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  const std::string copied = edit_->CopiedText(static_cast<int>(start), static_cast<int>(end - start));
  if (copied.empty() || !OpenClipboard(Handle())) return;
  EmptyClipboard();
  const std::wstring wide = ToWide(copied);
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    void* chars = GlobalLock(memory);
    if (chars != nullptr) {
      std::memcpy(chars, wide.c_str(), bytes);
      GlobalUnlock(memory);
    }
    if (chars == nullptr || SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

bool EditView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND && CommandCode(wParam) == EN_CHANGE) {
    if (!drawing_) UserEdited();
    result = 0;
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

void EditView::UserEdited() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // The model takes the text as typed; a character it keeps is one UTF-16
  // unit, so the caret position carries over unchanged.
  edit_->UserEditUtf8(Utf8FromWide(WindowText(Handle())), static_cast<int>(end));
  ModelChanged();
}

void EditView::UserPaste(const std::wstring& text) {
  if (edit_->ReadOnly) return;
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  edit_->UserPasteUtf8(Utf8FromWide(text), static_cast<int>(start), static_cast<int>(end - start));
  ModelChanged();
  SendMessageW(Handle(), EM_SETSEL, edit_->Caret(), edit_->Caret());
}

bool EditView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COPY:  // Ctrl+C, Ctrl+Insert and the menu's item
      UserCopy();
      result = 0;
      return true;
    case WM_LBUTTONDBLCLK: {
      const auto at = static_cast<int>(LOWORD(SendMessageW(Handle(), EM_CHARFROMPOS, 0, lParam)));
      const TextSpan span = edit_->DoubleClickSpan(at);
      SendMessageW(Handle(), EM_SETSEL, span.start, span.start + span.length);
      result = 0;
      return true;
    }
    case WM_PAINT:
      result = DefSubclassProc(Handle(), message, wParam, lParam);
      DrawCutMarks();
      return true;
    case WM_SIZE:
      ApplyToolTip();
      return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Edited or not: the marks come or go.
      result = DefSubclassProc(Handle(), message, wParam, lParam);
      if (TextCut()) InvalidateRect(Handle(), nullptr, FALSE);
      return true;
    case WM_PASTE: {
      result = 0;
      if (!OpenClipboard(Handle())) return true;
      std::wstring text;
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
          text = chars;
          GlobalUnlock(data);
        }
      }
      CloseClipboard();
      UserPaste(text);
      return true;
    }
    case WM_KEYDOWN:
      keypadDecimal_ = wParam == VK_DECIMAL && edit_->NumberMode && !edit_->ReadOnly;
      return false;
    case WM_CHAR:
      // The keypad's decimal key types ',' on a Russian layout: in a number
      // it is always the point.
      if (keypadDecimal_) {
        keypadDecimal_ = false;
        result = DefSubclassProc(Handle(), WM_CHAR, L'.', 0);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace kv
