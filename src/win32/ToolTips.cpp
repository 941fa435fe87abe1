/*
 * Keeps one tooltip window per control in a map from the control to its tip window, made the first
 * time the control is given a non-empty text. AttachToolTip registers the control as a tool of its
 * own tip window, or changes the text of the tool already there. DetachToolTip destroys the tip
 * window and drops the entry; ViewBase calls it on WM_NCDESTROY, so the map does not keep the
 * handles of destroyed controls.
 */
#include "win32/ToolTips.h"

#include <commctrl.h>

#include <map>

#include "win32/Look.h"

namespace kv {

namespace {
std::map<HWND, HWND>& Tips() {
  // A function-local static, so the map exists on the first call from any view.
  static std::map<HWND, HWND> tips;  // control -> its tip window
  return tips;
}

HWND MakeTipWindow(HWND control) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  Font tahoma;
  tahoma.name = "Tahoma";
  SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(tahoma)), FALSE);
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(ToolTipInitialDelay, 0));
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(ToolTipDisplayTime, 0));
  RECT noMargin{0, 0, 0, 0};
  SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&noMargin));
  SendMessageW(tip, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
  SendMessageW(tip, TTM_SETTIPTEXTCOLOR, GetSysColor(COLOR_INFOTEXT), 0);
  return tip;
}

TTTOOLINFOW ToolFor(HWND control, HWND tip, std::wstring* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tip window watch the
  // control's mouse messages itself; a control without a parent names the tip window as the tool's
  // window.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control) != nullptr ? GetParent(control) : tip;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text != nullptr ? text->data() : nullptr;
  return tool;
}
}  // namespace

void AttachToolTip(HWND control, const std::wstring& text) {
  auto found = Tips().find(control);
  if (found == Tips().end()) {
    // An empty text on a control without a tip makes no window at all.
    if (text.empty()) return;
    found = Tips().emplace(control, MakeTipWindow(control)).first;
    // A writable copy, because lpszText is not a const pointer; the tip window copies the text
    // while handling the message.
    std::wstring shown = text;
    TTTOOLINFOW tool = ToolFor(control, found->second, &shown);
    SendMessageW(found->second, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  // A control that has a tip window keeps it, and only the tool's text changes, to an empty one
  // too.
  std::wstring shown = text;
  TTTOOLINFOW tool = ToolFor(control, found->second, &shown);
  SendMessageW(found->second, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void DetachToolTip(HWND control) {
  auto found = Tips().find(control);
  if (found == Tips().end()) return;
  if (IsWindow(found->second)) DestroyWindow(found->second);
  Tips().erase(found);
}

HWND ToolTipOf(HWND control) {
  auto found = Tips().find(control);
  return found != Tips().end() ? found->second : nullptr;
}

}  // namespace kv
