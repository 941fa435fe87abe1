// What the keyboard does on the windows beyond each control's own keys:
// the Tab order as a person reads the window, the tab-switching keys of
// every tabbed desktop program, and the calculator's keys. The message
// loop offers every key message here before translating it.
#pragma once

#include <windows.h>

#include <vector>

namespace kv {

class MainViews;

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// The modifiers held now, as the thread's keyboard state has them.
KeyModifiers HeldModifiers();

// The controls that take the focus with Tab in `panel`, in reading order:
// top to bottom, each row left to right. Only visible, enabled controls
// with WS_TABSTOP count.
std::vector<HWND> FocusablesByRows(HWND panel);

// The Tab order of `window`: the panels column by column (the input panel,
// the left results, the right results or the calculator), each panel row
// by row, then the other controls (the link button, then the tab strip).
// Panels covered by another tab's are hidden, so only the chosen tab's
// panels count.
std::vector<HWND> ReadingTabOrder(HWND window);

// Handles the key message `message` (WM_KEYDOWN, WM_SYSKEYDOWN or WM_CHAR
// for any window of the program) with `held`; true when it was one of
// these keys and must not reach the control:
// - Alt+F4 closes the window, whichever control has the focus;
// - Escape closes an owned window (help, licence) as its close box does;
// - Tab and Shift+Tab move the focus along ReadingTabOrder, wrapping round;
// - on the main window Ctrl+Tab and Ctrl+PageDown choose the next tab,
//   Ctrl+Shift+Tab and Ctrl+PageUp the previous one, wrapping round, as a
//   click on it does;
// - while the focus is in a calculator panel (a panel with a "=" button)
//   the digits, '.', '+', '-', '*', '/' and '=' press the button of their
//   character, ',' the point, Enter "=", Escape and Delete "CE".
bool HandleKey(MainViews& views, const MSG& message, KeyModifiers held);

}  // namespace kv
