// How the model's Windows look reaches GDI: texts converted at the boundary,
// 0x00BBGGRR colours and system colours, fonts and brushes made once and
// kept for the process, pixels scaled for the screen's resolution.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

// Windows-1251 from the model to UTF-16 for the W calls.
std::wstring ToWide(std::string_view cp1251);
// UTF-16 from a control to Windows-1251; false when a character has no
// Windows-1251 form (the model keeps its text then).
bool FromWide(std::wstring_view text, std::string& cp1251);
// The whole text of a window as UTF-16.
std::wstring WindowText(HWND window);

// 0x00BBGGRR as a COLORREF; 0xFF0000nn as the system colour nn.
COLORREF ToColorRef(uint32_t value);
// A solid brush of the colour; made once, never freed.
HBRUSH BrushFor(uint32_t value);

// The font as GDI makes it for the current resolution: the face the model
// names (Windows maps it), the em height points * dpi / 72. A model's
// character set 0 (ANSI) or 1 (default) asks for the Cyrillic one: every
// text of the program is Windows-1251. Made once per look, never freed.
HFONT FontFor(const Font& font);

// The resolution the views draw for (96 until SetScreenDpi), and pixels of
// the layout at 96 dots per inch scaled to it.
int ScreenDpi();
void SetScreenDpi(int dpi);
int Scaled(int pixels);

}  // namespace kv
