// The one tool-tip manager of the program: each control with a tip text
// gets a topmost "tooltips_class32" window in "Tahoma" 8 pt on the system
// info colours, with zero margins, that appears after the pointer has
// rested 500 ms on the control and disappears after 5000 ms.
#pragma once

#include <windows.h>

#include <string>

namespace kv {

constexpr int ToolTipInitialDelay = 500;
constexpr int ToolTipDisplayTime = 5000;

// Gives `control` its tip; an empty text shows none. Calling again
// replaces the text.
void AttachToolTip(HWND control, const std::wstring& text);

// Frees the tip of `control`, if any (the control is being destroyed).
void DetachToolTip(HWND control);

// The tip window of `control`, or nullptr when it has none.
HWND ToolTipOf(HWND control);

}  // namespace kv
