// What the keyboard does on the windows beyond each control's own keys:
// the Tab order as a person reads the window, the tab-switching keys of
// every tabbed desktop program, and the calculator's keys. The message
// loop offers every key message here before translating it.
#pragma once

#include <windows.h>

namespace kv {

class MainViews;

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// The modifiers held now, as the thread's keyboard state has them.
KeyModifiers HeldModifiers();

// Handles the key message `message` (WM_KEYDOWN, WM_SYSKEYDOWN or WM_CHAR
// for any window of the program) with `held`; true when it was one of
// these keys and must not reach the control:
// - Alt+F4 closes the window, whichever control has the focus;
// - Escape closes an owned window (help, licence) as its close box does;
// - Tab and Shift+Tab move the focus along TabOrder, wrapping round;
// - on the main window Ctrl+Tab and Ctrl+PageDown choose the next tab,
//   Ctrl+Shift+Tab and Ctrl+PageUp the previous one (StepTab), as a click
//   on it does;
// - while the focus is in a calculator panel (CalculatorAround) a key
//   presses the button CalculatorButton gives for it.
bool HandleKey(MainViews& views, const MSG& message, KeyModifiers held);

}  // namespace kv
