#include "win32/EditView.h"

#include <commctrl.h>

#include "win32/Look.h"

namespace kv {

EditView::EditView(ElEdit* model, HWND parent) : ViewBase(model), edit_(model) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL |
                TextAlignStyle(model->Alignment, ES_LEFT, ES_RIGHT, ES_CENTER);
  if (model->ReadOnly) style |= ES_READONLY;
  if (model->border == BorderKind::Single) style |= WS_BORDER;
  const DWORD exStyle = model->border == BorderKind::Sunken ? WS_EX_CLIENTEDGE : 0;
  Create(L"Edit", ToWide(model->Text()), style, exStyle, parent);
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
  std::string cp1251;
  if (!FromWide(WindowText(Handle()), cp1251)) {  // a character Windows-1251 lacks: refused
    SetText(L"");  // forces the model's text back in
    ModelChanged();
    return;
  }
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Every character of a Windows-1251 text is one byte and one UTF-16 unit,
  // so the caret position carries over unchanged.
  edit_->UserEdit(std::move(cp1251), static_cast<int>(end));
  ModelChanged();
}

void EditView::UserPaste(const std::wstring& text) {
  if (edit_->ReadOnly) return;
  std::string cp1251;
  if (!FromWide(text, cp1251)) return;  // a character Windows-1251 lacks
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  edit_->UserPaste(cp1251, static_cast<int>(start), static_cast<int>(end - start));
  ModelChanged();
  SendMessageW(Handle(), EM_SETSEL, edit_->Caret(), edit_->Caret());
}

bool EditView::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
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
