/*
 * Native Win32 views for the model's controls: label, group box, push button, link button, edit
 * field, memo, drop-down list, list box and tab strip. Each constructor makes the native control
 * with styles taken from the model. ModelChanged copies text, items, selection and read-only state
 * into the control only where they differ. Reflected takes the notifications the parent hands back
 * and turns user actions into the model's User calls. Each view then calls ModelChanged, so the
 * control shows what the model kept of the input. In the lists and the tab strip, drawing_ is set
 * while ModelChanged runs, so changes the view makes itself are not taken as user input.
 */
#include "Controls.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cstring>

#include "Look.h"
#include "runtime/Win32Text.h"

namespace kv {

namespace {
// How long PressByKey keeps a button drawn pressed before the timer releases it.
constexpr int ShownPressedMs = 120;
// The most items the dropped list shows before it scrolls. It also caps the window height in
// ComboView::ApplyBounds.
constexpr int ComboVisibleItems = 12;

// Maps the model's alignment to whichever style bits the control class uses: SS_ bits for a
// static, ES_ bits for an edit. Left, and any value outside the enum, give `left`.
DWORD TextAlignStyle(TextAlignKind kind, DWORD left, DWORD right, DWORD center) {
  switch (kind) {
    case TextAlignKind::Right: return right;
    case TextAlignKind::Center: return center;
    case TextAlignKind::Left: break;
  }
  return left;
}

// A WM_COMMAND notification code sits in the high word of wParam; the low word is the control id.
int CommandCode(WPARAM wParam) { return HIWORD(wParam); }

// Kills its own timer, so it fires once, then clears the pressed look. It does not click again.
void CALLBACK ReleaseShownPress(HWND button, UINT, UINT_PTR timer, DWORD) {
  KillTimer(button, timer);
  SendMessageW(button, BM_SETSTATE, FALSE, 0);
}

// Pixels a text takes in a font.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text) {
  // If the measuring call fails, the size stays 0 by 0. An empty text also measures 0 wide.
  SIZE size{0, 0};
  HDC dc = GetDC(window);
  // The font is selected into the window's screen DC and the old one put back before the DC is
  // released.
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

}  // namespace

// --- Label ---------------------------------------------------------------

LabelView::LabelView(ElLabel* model, HWND parent) : ViewBase(model), label_(model) {
  // SS_NOPREFIX makes a '&' in a caption show as itself instead of underlining the next letter.
  const DWORD align = TextAlignStyle(model->Alignment, SS_LEFT, SS_RIGHT, SS_CENTER);
  Create(L"Static", ToWide(model->Caption()), WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX | align, 0,
         parent);
}

void LabelView::ModelChanged() {
  const std::wstring caption = ToWide(label_->Caption());
  const bool captionChanged = WindowText(Handle()) != caption;
  if (captionChanged) SetText(caption);
  ApplyCommon();
  // An auto-sized label's width comes from its caption, so a new caption needs the bounds applied
  // again. An unchanged caption keeps the width.
  if (captionChanged && label_->AutoSize) ApplyBounds(label_->bounds);
  ApplyPlacement();
}

bool LabelView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only a transparent label answers the colour request itself; any other message or label goes to
  // the base.
  if (message != WM_CTLCOLORSTATIC || !label_->Transparent)
    return ViewBase::Reflected(message, wParam, lParam, result);
  // Drawn on the parent's colour.
  auto dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, ToColorRef(label_->font.color));
  SetBkMode(dc, TRANSPARENT);
  const ElControl* parent = label_->Parent();
  // The parent's colour gives the label the panel's background. A label without a parent falls
  // back to its own colour.
  result = reinterpret_cast<LRESULT>(BrushFor(parent != nullptr ? parent->color : label_->color));
  return true;
}

// An auto-sized label takes its width from the caption measured in pixels in its font, in place of
// the model's scaled width. Left, top and height are always scaled.
void LabelView::ApplyBounds(const Bounds& bounds) {
  int width = Scaled(bounds.width);
  if (label_->AutoSize)
    width = TextExtent(Handle(), FontFor(label_->font), ToWide(label_->Caption())).cx;
  MoveWindow(Handle(), Scaled(bounds.left), Scaled(bounds.top), width, Scaled(bounds.height), TRUE);
}

// --- Group box -----------------------------------------------------------

GroupBoxView::GroupBoxView(ElGroupBox* model, HWND parent) : ViewBase(model), box_(model) {
  // WS_EX_CONTROLPARENT lets dialog keyboard navigation go into the box's children.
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
    // The whole inside is filled with the panel's model colour. Returning 1 tells the system the
    // background is erased.
    case WM_ERASEBKGND: {
      RECT inside;
      GetClientRect(Handle(), &inside);
      FillRect(reinterpret_cast<HDC>(wParam), &inside, BrushFor(box_->color));
      result = 1;
      return true;
    }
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

// The caption is set only when it differs, so a model change that leaves it alone does not redraw
// it.
void ButtonView::ModelChanged() {
  const std::wstring caption = ToWide(button_->Caption());
  if (WindowText(Handle()) != caption) SetText(caption);
  ApplyCommon();
  ApplyPlacement();
}

bool ButtonView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // BN_CLICKED comes for a mouse click and for the keyboard alike, so both reach the model through
  // UserClick.
  if (message == WM_COMMAND && CommandCode(wParam) == BN_CLICKED) {
    button_->UserClick();
    result = 0;
    return true;
  }
  // At the prepaint stage the view draws the whole button and CDRF_SKIPDEFAULT stops the system
  // drawing anything. Every other stage gets CDRF_DODEFAULT.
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
  // The theme is used only when the application is themed and OpenThemeData succeeds. Otherwise
  // the classic frame is drawn.
  if (HTHEME theme = IsAppThemed() ? OpenThemeData(Handle(), L"BUTTON") : nullptr) {
    // Disabled wins over pressed, and pressed over hot.
    const int state = disabled ? PBS_DISABLED
                      : pressed ? PBS_PRESSED
                      : (draw.uItemState & CDIS_HOT) != 0 ? PBS_HOT
                                                          : PBS_NORMAL;
    // A theme face with see-through corners needs the parent painted behind it first.
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
      DrawThemeParentBackground(Handle(), dc, &face);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
    // The caption is centred in the theme's content area, not the whole face.
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &face, &text);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    // A classic pressed button shifts its caption one pixel right and down.
    if (pressed) OffsetRect(&text, 1, 1);
  }
  const std::wstring caption = ToWide(button_->Caption());
  HGDIOBJ old = SelectObject(dc, FontFor(button_->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ToColorRef(button_->font.color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  // The focus rectangle is drawn last, 3 pixels inside the edge, over face and caption.
  if ((draw.uItemState & CDIS_FOCUS) != 0) {
    RECT focus = draw.rc;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

// The model is clicked first, then the pressed look is set. The timer has id 1 on the button's
// window, so a second press within 120 ms restarts the same timer rather than adding one.
void ButtonView::PressByKey() {
  button_->UserClick();
  SendMessageW(Handle(), BM_SETSTATE, TRUE, 0);
  SetTimer(Handle(), 1, ShownPressedMs, &ReleaseShownPress);
}

// --- Link button ---------------------------------------------------------

LinkButtonView::LinkButtonView(ElLinkButton* model, HWND parent)
    : ViewBase(model), button_(model) {
  // BS_OWNERDRAW: the parent gets WM_DRAWITEM, which comes back here through Reflected to Draw.
  Create(L"Button", ToWide(model->Caption),
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_OWNERDRAW, 0, parent);
}

void LinkButtonView::ModelChanged() {
  const std::wstring caption = ToWide(button_->Caption);
  if (WindowText(Handle()) != caption) SetText(caption);
  ApplyCommon();
  ApplyPlacement();
  // Redraws on every model change, so new colours or fonts show. The background is not erased,
  // because Draw fills every pixel.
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
    // TRUE tells the system the item has been drawn.
    result = TRUE;
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

// The first move sets hovered_ and asks for one WM_MOUSELEAVE. The leave clears the flag and ends
// tracking, so the next move asks again. Both return false, so the button's own mouse handling
// goes on.
bool LinkButtonView::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (!hovered_) {
        hovered_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        InvalidateRect(Handle(), nullptr, FALSE);
      }
      return false;
    case WM_MOUSELEAVE:
      hovered_ = false;
      InvalidateRect(Handle(), nullptr, FALSE);
      return false;
    // The hand cursor is shown over the whole control; TRUE stops the default cursor being set
    // after it.
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      result = TRUE;
      return true;
    default: return false;
  }
}

// A one-pixel rim in the control's colour around a face in FaceColor. An edge appears only when
// pressed (sunken) or hovered (raised), and a pressed caption shifts by one pixel.
void LinkButtonView::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT all = item.rcItem;
  FillRect(dc, &all, BrushFor(button_->color));
  RECT face = all;
  InflateRect(&face, -1, -1);
  FillRect(dc, &face, BrushFor(button_->FaceColor));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  if (pressed || hovered_) DrawEdge(dc, &all, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  const std::wstring caption = ToWide(button_->Caption);
  RECT text = all;
  if (pressed) OffsetRect(&text, 1, 1);
  HGDIOBJ old = SelectObject(dc, FontFor(button_->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(button_->font.color));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = all;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

// --- Edit field ----------------------------------------------------------

EditView::EditView(ElEdit* model, HWND parent) : ViewBase(model), edit_(model) {
  // ES_AUTOHSCROLL lets the text scroll past the right edge, so typing is not refused once the
  // field is full.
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
  // The style bit is read back only to compare. A change goes through EM_SETREADONLY, which the
  // edit control acts on.
  const bool readOnly = (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != edit_->ReadOnly) SendMessageW(Handle(), EM_SETREADONLY, edit_->ReadOnly, 0);
  // The caret follows the model only with a new text: between edits it is
  // where the user moved it. A read-only field shows its text from the
  // start, so a number too long for it loses its last digits, not its first.
  const std::wstring shown = ToWide(edit_->Text());
  // Comparing with the shown text keeps the caret and the scroll where the user left them when the
  // model's text is the same.
  if (WindowText(Handle()) != shown) {
    SetText(shown);
    const int caret = edit_->ReadOnly ? 0 : edit_->Caret();
    SendMessageW(Handle(), EM_SETSEL, caret, caret);
    if (edit_->ReadOnly) SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
  }
  // The tip comes after the text, because it depends on whether that text is cut.
  ApplyToolTip();
}

// Compares the measured width of the shown text with the formatting rectangle from EM_GETRECT,
// which leaves out the margins.
bool EditView::TextCut() const {
  RECT room{};
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  return TextExtent(Handle(), FontFor(edit_->font), WindowText(Handle())).cx > room.right - room.left;
}

std::string EditView::ToolTipText() const { return edit_->ToolTipShown(TextCut()); }

// Runs after the default paint and draws an ellipsis over whichever end of the text is scrolled or
// cut out of sight. A text that fits gets no marks.
void EditView::DrawCutMarks() {
  if (!TextCut()) return;
  RECT room{};
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  HFONT font = FontFor(edit_->font);
  // Where the text starts and ends, scrolled as the control shows it.
  const int left = static_cast<short>(LOWORD(SendMessageW(Handle(), EM_POSFROMCHAR, 0, 0)));
  const int right = left + TextExtent(Handle(), font, WindowText(Handle())).cx;
  static const wchar_t mark[] = L"\x2026";
  // One pixel of slack, so the box covers the glyph whole.
  const int markWidth = TextExtent(Handle(), font, mark).cx + 1;
  // The caret is hidden while painting outside WM_PAINT, so it is not left half drawn.
  HideCaret(Handle());
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, ToColorRef(edit_->font.color));
  SetBkMode(dc, TRANSPARENT);
  auto drawMark = [&](int x) {
    RECT box{x, room.top, x + markWidth, room.bottom};
    // Each box is filled with the field's colour first, so the text below does not show through
    // the mark.
    FillRect(dc, &box, BrushFor(edit_->color));
    DrawTextW(dc, mark, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  // The start mark appears only when the first character lies more than 1 pixel left of the room.
  // For example, -30 against room.left 2 gives a mark. The end mark needs the text to reach more
  // than 2 pixels past the right.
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
  // The model decides what is copied from the selection's start and length. An empty result leaves
  // the clipboard untouched, as does a clipboard that cannot be opened.
  const std::string copied = edit_->CopiedText(static_cast<int>(start), static_cast<int>(end - start));
  if (copied.empty() || !OpenClipboard(Handle())) return;
  EmptyClipboard();
  const std::wstring wide = ToWide(copied);
  // The size includes the terminating zero that CF_UNICODETEXT needs.
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    void* chars = GlobalLock(memory);
    if (chars != nullptr) {
      std::memcpy(chars, wide.c_str(), bytes);
      GlobalUnlock(memory);
    }
    // After SetClipboardData succeeds, the system owns the memory. If the lock or the hand-over
    // failed, it is freed here.
    if (chars == nullptr || SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

bool EditView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Any EN_CHANGE with drawing_ clear makes the view read the whole text again.
  if (message == WM_COMMAND && CommandCode(wParam) == EN_CHANGE) {
    if (!drawing_) UserEdited();
    result = 0;
    return true;
  }
  return ViewBase::Reflected(message, wParam, lParam, result);
}

// A text that converts to Windows-1251 goes to the model with the caret at the selection's end.
// ModelChanged then shows whatever the model kept and moves the caret only if the text differs.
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
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Pasted text reaches the model as UTF-8 with the selection's start and length, so the model can
  // filter it. Nothing is pasted into a read-only field.
  edit_->UserPasteUtf8(Utf8FromWide(text), static_cast<int>(start), static_cast<int>(end - start));
  ModelChanged();
  // Set after ModelChanged, which moves the caret only when the text changed, so the caret lands
  // where the model puts it.
  SendMessageW(Handle(), EM_SETSEL, edit_->Caret(), edit_->Caret());
}

bool EditView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COPY:  // Ctrl+C, Ctrl+Insert and the menu's item
      UserCopy();
      result = 0;
      return true;
    case WM_LBUTTONDBLCLK: {
      // lParam holds the click's client coordinates; the low word of the answer is the character
      // index. The model picks the span to select.
      const auto at = static_cast<int>(LOWORD(SendMessageW(Handle(), EM_CHARFROMPOS, 0, lParam)));
      const TextSpan span = edit_->DoubleClickSpan(at);
      SendMessageW(Handle(), EM_SETSEL, span.start, span.start + span.length);
      result = 0;
      return true;
    }
    // The default paint runs first, then the marks go on top. The message counts as handled
    // because the default procedure has already been called.
    case WM_PAINT:
      result = DefSubclassProc(Handle(), message, wParam, lParam);
      DrawCutMarks();
      return true;
    // The new width may change whether the text is cut, so the tip is worked out again. Returning
    // false lets the control resize as usual.
    case WM_SIZE:
      ApplyToolTip();
      return false;
    // The clipboard text is read here, so it goes through UserPaste and the model instead of the
    // default paste. Without Unicode text, or when the lock fails, the text is empty. If the
    // clipboard cannot be opened, the paste is dropped.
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
      // Set anew on every key down, so only the WM_CHAR that follows the keypad's decimal key in
      // an editable number field is changed.
      keypadDecimal_ = wParam == VK_DECIMAL && edit_->NumberMode && !edit_->ReadOnly;
      return false;
    case WM_CHAR:
      // The keypad's decimal key types ',' on a Russian layout: in a number
      // it is always the point.
      if (keypadDecimal_) {
        keypadDecimal_ = false;
        // The typed character becomes '.' and goes to the default edit procedure in place of the
        // original.
        result = DefSubclassProc(Handle(), WM_CHAR, L'.', 0);
        return true;
      }
      return false;
    default: return false;
  }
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
  // textSet_ makes the first call set the text even when the model's text equals the empty default
  // of text_.
  if (!textSet_ || text_ != memo_->Text()) {
    textSet_ = true;
    text_ = memo_->Text();
    SetText(ToWide(text_));  // lines end in CR LF already
  }
  ApplyPlacement();
}

// --- Drop-down list ------------------------------------------------------

ComboView::ComboView(ElComboBox* model, HWND parent) : ViewBase(model), list_(model) {
  // CBS_DROPDOWNLIST allows picking from the items only, not typing.
  Create(L"ComboBox", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
         0, parent);
  SendMessageW(Handle(), CB_SETMINVISIBLE, ComboVisibleItems, 0);
}

void ComboView::ModelChanged() {
  // Set for the whole update, so notifications raised while the view changes the control are not
  // taken as a pick.
  drawing_ = true;
  ApplyCommon();
  ApplyPlacement();
  // Items are rebuilt only when the model's list differs from the copy held here.
  if (items_ != list_->Items()) {
    items_ = list_->Items();
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    int widest = 0;
    HFONT font = FontFor(list_->font);
    for (const std::string& item : items_) {
      const std::wstring text = ToWide(item);
      SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      // The dropped width is the widest item plus a scroll bar and 8 pixels. For example, 150 + 17
      // + 8 = 175.
      widest = std::max(widest, static_cast<int>(TextExtent(Handle(), font, text).cx));
    }
    // A name wider than the closed list (such as "квадратный миллиметр")
    // shows whole in the list that drops down.
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, widest + GetSystemMetrics(SM_CXVSCROLL) + 8, 0);
    // Applied after the items are in, because the window's height depends on their count.
    ApplyBounds(list_->bounds);
  }
  // Set only when the control's index differs from the model's; an index of -1 clears the
  // selection.
  if (SendMessageW(Handle(), CB_GETCURSEL, 0, 0) != list_->Selected())
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(list_->Selected()), 0);
  drawing_ = false;
}

// The window of a drop-down list is as tall as the list when dropped.
void ComboView::ApplyBounds(const Bounds& bounds) {
  const int itemHeight = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  // The height is the closed height plus 1 to 12 item heights and 2 pixels. With 3 items of 16
  // pixels it adds 50; with 20 items it adds 194. An item height of at least 1 guards against a
  // failed query.
  const int shown = std::clamp(static_cast<int>(items_.size()), 1, ComboVisibleItems);
  MoveWindow(Handle(), Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
             Scaled(bounds.height) + shown * std::max(itemHeight, 1) + 2, TRUE);
}

bool ComboView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_COMMAND) return ViewBase::Reflected(message, wParam, lParam, result);
  const int code = CommandCode(wParam);
  // Read when the notification arrives: it tells a pick from the open list apart from arrow keys
  // on the closed one.
  const bool dropped = SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
  // A pick from the open list ends with CBN_SELENDOK, also when the same
  // item is picked again; the arrow keys on the closed list change the
  // selection at once.
  if (!drawing_ && (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped))) {
    list_->UserPick(static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
    ModelChanged();
  }
  // Every WM_COMMAND from the list stops here with 0.
  result = 0;
  return true;
}

// --- List box ------------------------------------------------------------

ListBoxView::ListBoxView(ElListBox* model, HWND parent) : ViewBase(model), list_(model) {
  // LBS_NOTIFY sends LBN_SELCHANGE. LBS_NOINTEGRALHEIGHT keeps the model's exact height instead of
  // rounding it to whole items.
  Create(L"ListBox", L"",
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
         WS_EX_CLIENTEDGE, parent);
}

void ListBoxView::ModelChanged() {
  drawing_ = true;
  ApplyCommon();
  ApplyPlacement();
  if (items_ != list_->Items()) {
    items_ = list_->Items();
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    // The temporary wide string lasts to the end of the statement, so its buffer stays valid for
    // the send.
    for (const std::string& item : items_)
      SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
  if (SendMessageW(Handle(), LB_GETCURSEL, 0, 0) != list_->Selected())
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(list_->Selected()), 0);
  drawing_ = false;
}

bool ListBoxView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_COMMAND) return ViewBase::Reflected(message, wParam, lParam, result);
  // LBN_SELCHANGE comes for user selection only, not for LB_SETCURSEL; drawing_ also covers the
  // reset above.
  if (!drawing_ && CommandCode(wParam) == LBN_SELCHANGE) {
    list_->UserPick(static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
    ModelChanged();
  }
  result = 0;
  return true;
}

// --- Tab strip -----------------------------------------------------------

TabView::TabView(ElTabControl* model, HWND parent) : ViewBase(model), tabs_(model) {
  // TCS_SINGLELINE keeps every tab in one row.
  Create(WC_TABCONTROLW, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_TABS | TCS_SINGLELINE,
         0, parent);
}

void TabView::ModelChanged() {
  drawing_ = true;
  ApplyCommon();
  if (captions_ != tabs_->Tabs()) {
    captions_ = tabs_->Tabs();
    TabCtrl_DeleteAllItems(Handle());
    for (size_t i = 0; i < captions_.size(); ++i) {
      std::wstring caption = ToWide(captions_[i]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      // pszText needs a writable buffer; caption outlives the insert call.
      item.pszText = caption.data();
      SendMessageW(Handle(), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  // Setting the selection this way raises no TCN_SELCHANGE, so the model is not told back its own
  // choice.
  if (TabCtrl_GetCurSel(Handle()) != tabs_->Selected()) TabCtrl_SetCurSel(Handle(), tabs_->Selected());
  ApplyPlacement();
  drawing_ = false;
}

bool TabView::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return ViewBase::Reflected(message, wParam, lParam, result);
  // Only TCN_SELCHANGE is acted on. Every WM_NOTIFY returns 0, which also lets TCN_SELCHANGING go
  // ahead.
  if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE && !drawing_)
    UserSelect(TabCtrl_GetCurSel(Handle()));
  result = 0;
  return true;
}

// The model picks the tab first. ModelChanged then puts the strip on the model's choice, so a
// refused index snaps back. afterUserSelect, if set, runs last, with view and model in step.
void TabView::UserSelect(int index) {
  tabs_->UserSelectTab(index);
  ModelChanged();
  if (afterUserSelect) afterUserSelect();
}

}  // namespace kv
