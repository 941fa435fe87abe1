/*
 * Draws the flat link button and passes its clicks to the model. The parent hands the button's
 * WM_COMMAND and WM_DRAWITEM back to Reflected, which turns a click into UserClick and paints
 * through Draw. OnMessage keeps hovered_ up to date with mouse tracking, and Draw reads it to
 * choose the raised edge; every change of hovered_ or of the model repaints the whole button.
 */
#include "win32/LinkButtonView.h"

#include "win32/Look.h"

namespace kv {

LinkButtonView::LinkButtonView(ElLinkButton* model, HWND parent)
    : ViewBase(model), button_(model) {
  Create(L"Button", ToWide(model->Caption),
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW, 0, parent);
}

void LinkButtonView::ModelChanged() {
  const std::wstring caption = ToWide(button_->Caption);
  // SetText is skipped when the window already shows the caption.
  if (WindowText(Handle()) != caption) SetText(caption);
  ApplyCommon();
  ApplyPlacement();
  InvalidateRect(Handle(), nullptr, FALSE);
}

bool LinkButtonView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_COMMAND && CommandCode(wParam) == BN_CLICKED) {
    button_->UserClick();
    result = 0;
    return true;
  }
  if (message == WM_DRAWITEM) {
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

bool LinkButtonView::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      // Leave tracking is asked for once on entry; WM_MOUSELEAVE ends it and clears hovered_, so
      // the next move asks again.
      if (!hovered_) {
        hovered_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        InvalidateRect(Handle(), nullptr, FALSE);
      }
      // Returns false so the default processing of the message still runs after the hover is
      // recorded.
      return false;
    case WM_MOUSELEAVE:
      hovered_ = false;
      InvalidateRect(Handle(), nullptr, FALSE);
      return false;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      result = TRUE;
      return true;
    default: return false;
  }
}

void LinkButtonView::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT all = item.rcItem;
  // The background colour fills the whole button, then the face colour fills it 1 pixel in, which
  // leaves a 1-pixel border.
  FillRect(dc, &all, BrushFor(button_->color));
  RECT face = all;
  InflateRect(&face, -1, -1);
  FillRect(dc, &face, BrushFor(button_->FaceColor));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  if (pressed || hovered_) DrawEdge(dc, &all, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  const std::wstring caption = ToWide(button_->Caption);
  RECT text = all;
  // While pressed, the caption moves 1 pixel right and down, which matches the sunken edge.
  if (pressed) OffsetRect(&text, 1, 1);
  HGDIOBJ old = SelectObject(dc, FontFor(button_->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(button_->font.color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = all;
    // The focus rectangle sits 3 pixels in, inside the edge drawn above.
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace kv
