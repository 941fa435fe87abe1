/*
 * Converts the model's texts, colours and fonts for GDI and scales the layout's pixels. The
 * file-level dpi is set by SetScreenDpi and read by FontFor and Scaled. Fonts and brushes live in
 * static maps that are never freed. Because dpi is part of the font key, a change of resolution
 * makes new fonts and keeps the old ones.
 */
#include "win32/Look.h"

#include <map>
#include <tuple>

#include "runtime/Cp1251.h"
#include "runtime/Win32Text.h"

namespace kv {

namespace {
int dpi = USER_DEFAULT_SCREEN_DPI;
}  // namespace

std::wstring ToWide(std::string_view cp1251) { return WideFromUtf8(Cp1251ToUtf8(cp1251)); }

bool FromWide(std::wstring_view text, std::string& cp1251) {
  return Utf8ToCp1251(Utf8FromWide(text), cp1251);
}

std::wstring WindowText(HWND window) {
  // One extra unit leaves room for the terminator; the string is then cut to the length actually
  // copied, and a failed read gives an empty string.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

COLORREF ToColorRef(uint32_t value) {
  // A top byte of 0xFF marks a system colour, with its index in the low byte, so 0xFF00000F
  // becomes GetSysColor(15); any other value keeps its low 24 bits as they are.
  if ((value & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
  return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

HBRUSH BrushFor(uint32_t value) {
  static std::map<uint32_t, HBRUSH> brushes;
  // operator[] inserts a null handle on the first lookup, and that handle is filled once below.
  HBRUSH& brush = brushes[value];
  if (brush == nullptr) brush = CreateSolidBrush(ToColorRef(value));
  return brush;
}

HFONT FontFor(const Font& font) {
  using Key = std::tuple<std::string, int, bool, bool, bool, int, int>;
  static std::map<Key, HFONT> fonts;
  const Key key{font.name, font.points, font.bold, font.italic, font.underline, font.charset, dpi};
  HFONT& made = fonts[key];
  if (made != nullptr) return made;
  const BYTE charset = font.charset == ANSI_CHARSET || font.charset == DEFAULT_CHARSET
                           ? RUSSIAN_CHARSET
                           : static_cast<BYTE>(font.charset);
  // Points of zero or less fall back to 8.
  const int points = font.points > 0 ? font.points : 8;
  // A negative height asks for that character height: 10 points at 96 dpi gives -MulDiv(10, 96,
  // 72) = -13.
  made = CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                     font.italic, font.underline, FALSE, charset, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     ToWide(font.name).c_str());
  return made;
}

int ScreenDpi() { return dpi; }
void SetScreenDpi(int value) { dpi = value > 0 ? value : USER_DEFAULT_SCREEN_DPI; }
// MulDiv rounds the result: Scaled(100) at 144 dpi gives 150.
int Scaled(int pixels) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); }

}  // namespace kv
