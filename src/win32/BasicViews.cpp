#include "win32/BasicViews.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "runtime/Win32Text.h"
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
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX |
                TextAlignStyle(model->Alignment, SS_LEFT, SS_RIGHT, SS_CENTER);
  // One line, as the model cuts it: a word too long for a Windows label
  // would otherwise run on to a line below, out of sight. The mouse reaches
  // it, so the tip with the whole caption shows.
  if (!model->AutoSize) style |= SS_ENDELLIPSIS | SS_NOTIFY;
  Create(L"Static", ToWide(model->Caption()), style, 0, parent);
}

void LabelView::ModelChanged() {
  ApplyCommon();  // the font and the room the caption is measured in
  const std::wstring caption = ShownCaption();
  const bool captionChanged = WindowText(Handle()) != caption;
  if (captionChanged) SetText(caption);
  if (captionChanged && label_->AutoSize) ApplyBounds(label_->bounds);
  ApplyToolTip();
  ApplyPlacement();
}

bool LabelView::CaptionCut() const { return ShownCaption() != ToWide(label_->Caption()); }

std::wstring LabelView::ShownCaption() const {
  RECT room{};
  GetClientRect(Handle(), &room);
  HFONT font = FontFor(label_->font);
  return ToWide(label_->ShownCaption(room.right - room.left, [&](std::string_view text) {
    return static_cast<int>(TextExtent(Handle(), font, ToWide(text)).cx);
  }));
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
  RECT before;
  GetClientRect(Handle(), &before);
  MoveChild(Handle(), Scaled(bounds.left), Scaled(bounds.top), width, Scaled(bounds.height));
  // The static control lays its text out by its width (wrapped, aligned)
  // but repaints only what a resize uncovers. A label made on a shown
  // window has painted itself at its first width already (its font is
  // given with a redraw): a caption wider than that had wrapped out of
  // sight, and only its tail would be drawn anew.
  RECT after;
  GetClientRect(Handle(), &after);
  if (after.right != before.right || after.bottom != before.bottom)
    InvalidateRect(Handle(), nullptr, TRUE);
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
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
    const auto& draw = *reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
    result = CDRF_DODEFAULT;
    if (draw.dwDrawStage == CDDS_PREPAINT) {
      Draw(draw);
      result = CDRF_SKIPDEFAULT;
    }
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

// The face as the system draws a push button (themed or classic), the
// caption in the model's font and colour: a themed button would draw it
// in the theme's own.
void ButtonView::Draw(const NMCUSTOMDRAW& draw) const {
  HDC dc = draw.hdc;
  RECT face = draw.rc;
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
  RECT text = face;
  if (HTHEME theme = IsAppThemed() ? OpenThemeData(Handle(), L"BUTTON") : nullptr) {
    const int state = disabled ? PBS_DISABLED
                      : pressed ? PBS_PRESSED
                      : (draw.uItemState & CDIS_HOT) != 0 ? PBS_HOT
                                                          : PBS_NORMAL;
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
      DrawThemeParentBackground(Handle(), dc, &face);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &text);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (pressed) OffsetRect(&text, 1, 1);
  }
  const std::wstring caption = ToWide(button_->Caption());
  HGDIOBJ old = SelectObject(dc, FontFor(button_->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(button_->font.color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  if ((draw.uItemState & CDIS_FOCUS) != 0) {
    RECT focus = draw.rc;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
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
  if (text_.Update(memo_->Text())) SetText(ToWide(memo_->Text()));  // lines end in CR LF already
  ApplyPlacement();
}

}  // namespace kv
