#include "win32/BasicViews.h"

#include <algorithm>

#include "win32/Look.h"

namespace kv {

namespace {
constexpr int ShownPressedMs = 120;
void CALLBACK ReleaseShownPress(HWND button, UINT, UINT_PTR timer, DWORD) {
  KillTimer(button, timer);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);
}
}  // namespace

// --- Label ---------------------------------------------------------------

LabelView::LabelView(ElLabel* model, HWND parent) : ViewBase(model), label_(model) {
  const DWORD align = TextAlignStyle(model->Alignment, SS_LEFT, SS_RIGHT, SS_CENTER);
  Create(L"Static", ToWide(model->Caption()), WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX | align, 0,
         parent);
}

void LabelView::ModelChanged() {
  const std::wstring caption = ToWide(label_->Caption());
  const bool captionChanged = WindowText(Handle()) != caption;
  if (captionChanged) SetText(caption);
  ApplyCommon();
  if (captionChanged && label_->AutoSize) ApplyBounds(label_->bounds);
  ApplyPlacement();
}

bool LabelView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC || !label_->Transparent)
    return ViewBase::Reflected(message, wParam, lParam, result);
  // Drawn on the parent's colour.
  auto dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, ToColorRef(label_->font.color));
  SetBkMode(dc, TRANSPARENT);
  const ElControl* parent = label_->Parent();
  result = reinterpret_cast<LRESULT>(BrushFor(parent != nullptr ? parent->color : label_->color));
  return true;
}

void LabelView::ApplyBounds(const Bounds& bounds) {
  int width = Scaled(bounds.width);
  if (label_->AutoSize)
    width = TextExtent(Handle(), FontFor(label_->font), ToWide(label_->Caption())).cx;
  MoveWindow(Handle(), Scaled(bounds.left), Scaled(bounds.top), width, Scaled(bounds.height), TRUE);
}

// --- Group box -----------------------------------------------------------

GroupBoxView::GroupBoxView(ElGroupBox* model, HWND parent) : ViewBase(model), box_(model) {
  Create(L"Button", ToWide(model->Caption), WS_CHILD | WS_CLIPSIBLINGS | BS_GROUPBOX,
         WS_EX_CONTROLPARENT, parent);
}

void GroupBoxView::ModelChanged() {
  const std::wstring caption = ToWide(box_->Caption);
  if (WindowText(Handle()) != caption) SetText(caption);
  ApplyCommon();
  ApplyPlacement();
}

bool GroupBoxView::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = FillBackground(reinterpret_cast<HDC>(wParam));
      return true;
    case WM_NCHITTEST:  // a panel is solid: nothing below it takes its clicks
      result = HTCLIENT;
      return true;
    default:
      // Nor does the panel itself: a click on it takes no focus.
      if (message > WM_MOUSEMOVE && message <= WM_MOUSELAST) {
        result = 0;
        return true;
      }
      return false;
  }
}

// --- Push button ---------------------------------------------------------

ButtonView::ButtonView(ElButton* model, HWND parent) : ViewBase(model), button_(model) {
  Create(L"Button", ToWide(model->Caption()),
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, parent);
}

void ButtonView::ModelChanged() {
  const std::wstring caption = ToWide(button_->Caption());
  if (WindowText(Handle()) != caption) SetText(caption);
  ApplyCommon();
  ApplyPlacement();
}

bool ButtonView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND && CommandCode(wParam) == BN_CLICKED) {
    button_->UserClick();
    result = 0;
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

void ButtonView::PressByKey() {
  button_->UserClick();
  SendMessageW(Handle(), BM_SETSTATE, TRUE, 0);
  SetTimer(Handle(), 1, ShownPressedMs, &ReleaseShownPress);
}

// --- Memo ----------------------------------------------------------------

MemoView::MemoView(ElMemo* model, HWND parent) : ViewBase(model), memo_(model) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;
  if (model->ReadOnly) style |= ES_READONLY;
  if (model->VerticalScrollBar) style |= WS_VSCROLL;
  if (!model->WordWrap) style |= ES_AUTOHSCROLL | WS_HSCROLL;
  if (model->border == BorderKind::Single) style |= WS_BORDER;
  const DWORD exStyle = model->border == BorderKind::Sunken ? WS_EX_CLIENTEDGE : 0;
  Create(L"Edit", L"", style, exStyle, parent);
}

void MemoView::ModelChanged() {
  ApplyCommon();
  if (!textSet_ || text_ != memo_->Text()) {
    textSet_ = true;
    text_ = memo_->Text();
    SetText(ToWide(text_));  // lines end in CR LF already
  }
  ApplyPlacement();
}

}  // namespace kv
