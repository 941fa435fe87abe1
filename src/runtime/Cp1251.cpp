// Conversions between Windows-1251 and UTF-8.
#include "Cp1251.h"

namespace kv {

namespace {
// The code point of every byte from 0x80 on, read off the byte table once.
struct HighTable {
  char32_t points[128];
  // Bytes 0x80 to 0xBF come from the header table, with its hole turned into U+FFFD. Bytes 0xC0 to
  // 0xFF are the 64 letters from U+0410 on, in order.
  HighTable() {
    for (int i = 0; i < 64; ++i) {
      const char32_t c = detail::kCp1251High[i];
      points[i] = c == 0xFFFF ? 0xFFFD : c;
      points[64 + i] = 0x410 + static_cast<char32_t>(i);
    }
  }
};

void AppendUtf8(std::string& out, char32_t c) {
  // Three bytes at most are needed, since no value in the table reaches 0x10000.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
  static const HighTable table;
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80)
      out += ch;
    else
      AppendUtf8(out, table.points[byte - 0x80]);
  }
  return out;
}

bool Utf8ToCp1251(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Bytes 0x80 to 0xC1 give length 0: either a stray continuation byte or a two-byte lead that
    // is always overlong.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return false;
    // The mask keeps the lead's payload bits. Example: "Д" is D0 94, so length is 2 and c = 0x10,
    // then (0x10 << 6) | 0x14 = 0x414, and Cp1251Byte gives 0x414 - 0x410 + 0xC0 = 0xC4.
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
      auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length]) return false;  // overlong form
    int byte = detail::Cp1251Byte(c);
    // A code point with no byte stops the whole conversion; nothing is substituted.
    if (byte < 0) return false;
    out += static_cast<char>(byte);
    i += length;
  }
  return true;
}

}  // namespace kv
