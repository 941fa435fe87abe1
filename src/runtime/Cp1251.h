// Windows-1251 text: the encoding of every text inside the element network.
// UTF-8 is met only at the front ends, and in the sources, where
// "Давление"_cp gives the Windows-1251 bytes at compile time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Windows-1251 bytes to UTF-8. Every byte has a meaning except 0x98,
// which becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);
// UTF-8 to Windows-1251. Returns false (and leaves `out` unspecified) when
// the text is not valid UTF-8 or holds a character Windows-1251 lacks.
bool Utf8ToCp1251(std::string_view text, std::string& out);

namespace detail {
// The code points of the bytes 0x80 to 0xBF; 0xFFFF marks the hole at 0x98.
inline constexpr char32_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFF, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The Windows-1251 byte of a code point, or -1.
constexpr int Cp1251Byte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c == 0xFFFF) return -1;  // the hole at 0x98
  if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (kCp1251High[i] == c) return 0x80 + i;
  return -1;
}

template <std::size_t N>
struct Cp1251Literal {
  char bytes[N] = {};
  std::size_t size = 0;

  consteval Cp1251Literal(const char (&utf8)[N]) {
    for (std::size_t i = 0; i + 1 < N;) {
      unsigned char b = static_cast<unsigned char>(utf8[i]);
      char32_t c = b;
      std::size_t len = 1;
      if (b >= 0xF0) { c = b & 0x07; len = 4; }
      else if (b >= 0xE0) { c = b & 0x0F; len = 3; }
      else if (b >= 0xC0) { c = b & 0x1F; len = 2; }
      for (std::size_t k = 1; k < len; ++k)
        c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      int out = Cp1251Byte(c);
      if (out < 0) throw "character has no Windows-1251 form";
      bytes[size++] = static_cast<char>(out);
      i += len;
    }
  }
};
}  // namespace detail

// "Давление"_cp: the Windows-1251 bytes of a UTF-8 source literal.
template <detail::Cp1251Literal L>
constexpr std::string_view operator""_cp() {
  return std::string_view(L.bytes, L.size);
}

}  // namespace kv
