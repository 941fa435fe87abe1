// Windows-1251 <-> UTF-8 at the front-end boundary, and the _cp literal.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Cp1251.h"

namespace kv {
namespace {

// The _cp literal is usable in a constexpr and gives one byte per Cyrillic letter, so the
// eight-letter word is eight bytes; ASCII text passes through unchanged and the empty literal
// stays empty.
TEST(Cp1251Test, LiteralGivesWindows1251Bytes) {
  constexpr std::string_view pressure = "Давление"_cp;
  static_assert(pressure.size() == 8);
  EXPECT_EQ(pressure, "\xC4\xE0\xE2\xEB\xE5\xED\xE8\xE5");
  EXPECT_EQ("Ёё №"_cp, "\xA8\xB8\x20\xB9");
  EXPECT_EQ("bar 1.5"_cp, "bar 1.5");
  EXPECT_EQ(""_cp, "");
}

TEST(Cp1251Test, EveryByteRoundTripsExceptTheHole) {
  // Byte 0 is left out; every other byte must survive the trip to UTF-8 and back, except the
  // single byte with no mapping.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = Cp1251ToUtf8(one);
    std::string back;
    // That byte becomes the replacement character, which has no Windows-1251 form, so the way back
    // fails.
    if (byte == 0x98) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");  // U+FFFD
      EXPECT_FALSE(Utf8ToCp1251(utf8, back));
      continue;
    }
    ASSERT_TRUE(Utf8ToCp1251(utf8, back)) << byte;
    EXPECT_EQ(back, one) << byte;
  }
}

TEST(Cp1251Test, KnownCharacters) {
  const struct {
    const char* cp1251;
    const char* utf8;
  } rows[] = {
      {"\xC0\xDF\xE0\xFF", "АЯая"},
      {"\x88", "€"},
      {"\xB0\xB1", "°±"},
      {"\xA0", "\xC2\xA0"},  // no-break space
      {"\x96\x97", "–—"},
      {"\xAB\xBB", "«»"},
      {"x=1", "x=1"},
  };
  // Each row is checked in both directions, so a mapping that is right only one way fails here.
  for (const auto& row : rows) {
    EXPECT_EQ(Cp1251ToUtf8(row.cp1251), row.utf8) << row.utf8;
    std::string back;
    ASSERT_TRUE(Utf8ToCp1251(row.utf8, back)) << row.utf8;
    EXPECT_EQ(back, row.cp1251) << row.utf8;
  }
}

TEST(Cp1251Test, RejectsBadOrForeignUtf8) {
  const char* rows[] = {
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\xAF",      // overlong "/"
      "\xD0",              // cut short
      "\x80",              // lone continuation byte
      "\xED\xA0\x80",      // surrogate
      "\xF5\x80\x80\x80",  // beyond U+10FFFF
      "日本",              // no Windows-1251 form
      "\xF0\x9F\x98\x80",  // emoji
  };
  // Every row must be rejected: both malformed UTF-8 and well-formed characters that the code page
  // lacks.
  for (const char* row : rows) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp1251(row, out)) << row;
  }
}

}  // namespace
}  // namespace kv
