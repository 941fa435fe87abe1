// Accessible names (Microsoft Active Accessibility) for the controls: the
// system's own accessible object of a control, with the name replaced by
// the one the model gives (a field is named by its unit, a drop-down list
// by its panel), so a screen reader says what a field holds.
#pragma once

#include <windows.h>

#include <string>

namespace kv {

// Answers WM_GETOBJECT for `window` when it asks for the client object:
// true with `result` set. Any other object is the system's (false).
// `unread`: the object says it is invisible, so a screen reader skips it
// (a unit label whose field carries its text as the name).
bool AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring& name,
                            bool unread, LRESULT& result);

}  // namespace kv
