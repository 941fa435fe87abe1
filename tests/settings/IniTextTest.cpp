// The settings text functions: lookup, rewrite, refused names, bad texts.
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniText.h"
#include "runtime/Cp1251.h"
#include "support/SettingsChecks.h"

namespace kv {
namespace {

using namespace std::string_literals;
using test::CheckOneKeyWritten;

// Two sections in CR LF lines, both with the key DATA; several lookup cases and the "new section
// at the end" write case compare against this exact text, so editing it changes their
// expectations.
const std::string Example = "[savedate1]\r\nDATA=36.6\r\n[savt1]\r\nDATA=0\r\n";

// One lookup: the text searched, the section and key asked for, and the value FindIniValue must
// return, or nullopt when it must find nothing; name labels a failing case.
struct LookupCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::optional<std::string> value;
};

TEST(IniTextFind, FindsTheFirstKeyOfTheFirstSectionOfItsName) {
  // The cases fix the parse rules: ASCII letters compare without case but Cyrillic bytes compare
  // as given; blanks around names and values are trimmed; the value starts after the first =; only
  // LF ends a line, so a CR before it is a blank; only the first section of a name is searched; a
  // byte-order mark is skipped only at the very start.
  const LookupCase cases[] = {
      {"first section", Example, "savedate1", "DATA", "36.6"},
      {"second section", Example, "savt1", "DATA", "0"},
      {"ASCII case ignored", "[SaveDate]\nData=1\n", "savedate", "DATA", "1"},
      {"blanks around names and value", "  [ savt ]  \n \t DATA  =  7 \t\n", "savt", "DATA", "7"},
      {"given names trimmed too", "[savt]\nDATA=7\n", " savt ", " DATA\t", "7"},
      {"blanks inside a value kept", "[s]\nDATA= a  b \n", "s", "DATA", "a  b"},
      {"empty value", "[s]\nDATA=\n", "s", "DATA", ""},
      {"split at the first =", "[s]\nDATA=a=b\n", "s", "DATA", "a=b"},
      {"first key of a name wins", "[s]\nDATA=1\nDATA=2\n", "s", "DATA", "1"},
      {"no final line ending", "[s]\nDATA=5", "s", "DATA", "5"},
      {"CR before CR LF is a blank", "[s]\r\nDATA=5\r\r\n", "s", "DATA", "5"},
      {"text after ] ignored", "[s] ; note\nDATA=1\n", "s", "DATA", "1"},
      {"comment is no key", "[s]\n;DATA=1\nDATA=2\n", "s", "DATA", "2"},
      {"Windows-1251 bytes", "["s + std::string("Давление"_cp) + "]\nDATA=" +
                                 std::string("кПа"_cp) + "\n",
       std::string("Давление"_cp), "DATA", std::string("кПа"_cp)},
      {"case of Cyrillic letters counts", "["s + std::string("давление"_cp) + "]\nDATA=1\n",
       std::string("ДАВЛЕНИЕ"_cp), "DATA", std::nullopt},
      {"missing section", Example, "savt4", "DATA", std::nullopt},
      {"missing key", Example, "savt1", "OTHER", std::nullopt},
      {"key before any section", "DATA=1\n[s]\n", "s", "DATA", std::nullopt},
      {"only the first section of a name", "[s]\nA=1\n[s]\nDATA=2\n", "s", "DATA", std::nullopt},
      {"key of the next section", "[s]\n[t]\nDATA=1\n", "s", "DATA", std::nullopt},
      {"broken header ends the section", "[s]\n[t\nDATA=1\n", "s", "DATA", std::nullopt},
      {"broken header matches nothing", "[t\nDATA=1\n", "[t", "DATA", std::nullopt},
      {"lone CR does not end a line", "[s]\rDATA=1\r", "s", "DATA", std::nullopt},
      {"line without = is no key", "[s]\nDATA\n", "s", "DATA", std::nullopt},
      {"empty text", "", "s", "DATA", std::nullopt},
      {"byte-order mark skipped", "\xEF\xBB\xBF[savt1]\r\nDATA=3\r\n", "savt1", "DATA", "3"},
      {"byte-order mark before blanks", "\xEF\xBB\xBF  [s]\nDATA=4\n", "s", "DATA", "4"},
      {"byte-order mark only at the start", "[t]\n\xEF\xBB\xBF[s]\nDATA=5\n", "s", "DATA",
       std::nullopt},
      {"half a byte-order mark is no mark", "\xEF\xBB[s]\nDATA=6\n", "s", "DATA", std::nullopt},
  };
  // Presence is checked before the values, so an empty value ("empty value" expects "") and a
  // missing one (nullopt) stay distinct.
  for (const LookupCase& c : cases) {
    std::optional<std::string_view> got = FindIniValue(c.text, c.section, c.key);
    EXPECT_EQ(got.has_value(), c.value.has_value()) << c.name;
    if (got && c.value) {
      EXPECT_EQ(*got, *c.value) << c.name;
    }
  }
}

// A 3000-byte value comes back as its first 2047 bytes, a value of exactly 2047 bytes with no line
// end comes back whole, and a missing section reads as "".
TEST(IniTextFind, TextReadsCutAtNulAndAfter2047Bytes) {
  const std::string long_value(3000, 'x');
  EXPECT_EQ(ReadIniString("[s]\nDATA=" + long_value + "\n", "s", "DATA"), long_value.substr(0, 2047));
  EXPECT_EQ(ReadIniString("[s]\nDATA=" + std::string(2047, 'y'), "s", "DATA"), std::string(2047, 'y'));
  // The s suffix keeps the bytes after the NUL in the text, so the cut to "ab" is made by
  // ReadIniString rather than by building the string.
  EXPECT_EQ(ReadIniString("[s]\nDATA=ab\0cd\n"s, "s", "DATA"), "ab");
  EXPECT_EQ(ReadIniString(Example, "nowhere", "DATA"), "");
}

// Only an optional sign and the leading digits count: "12abc" gives 12, "2.9" gives 2, no digits
// or no key gives 0. 4294967297 is 2^32 + 1 and reads as 1, so overflow wraps around 32 bits,
// while INT32_MIN reads exactly.
TEST(IniTextFind, IntegersAreTheLeadingSignAndDigits) {
  const struct {
    const char* line;
    int32_t value;
  } cases[] = {
      {"DATA=3", 3},         {"DATA=12abc", 12},   {"DATA=-3", -3},
      {"DATA=+5", 5},        {"DATA=  7  ", 7},    {"DATA=abc", 0},
      {"DATA=", 0},          {"DATA=2.9", 2},      {"DATA=4294967297", 1},
      {"DATA=-2147483648", INT32_MIN},             {"OTHER=9", 0},
  };
  // Each line is wrapped in a section s with CR LF endings, so only the value part varies.
  for (const auto& c : cases)
    EXPECT_EQ(ReadIniInteger("[s]\r\n"s + c.line + "\r\n", "s", "DATA"), c.value) << c.line;
}

// The text before a write, the section and value written under the key DATA, and the exact text
// expected after it.
struct WriteCase {
  const char* name;
  std::string before;
  std::string section;
  std::string value;
  std::string after;
};

// A replaced line keeps its key's spelling and its own ending but loses its blanks ("  data = 1 "
// becomes "data=5"). Added lines always end in CR LF and go after the section's last line that is
// neither blank nor a header. A text ending without a line end first gets CR LF. The value is cut
// at its first line end or NUL, so it cannot add a section.
TEST(IniTextWrite, ChangesOneLineOrAddsAtTheRightPlace) {
  const WriteCase cases[] = {
      {"new file", "", "savedate1", "36.6", "[savedate1]\r\nDATA=36.6\r\n"},
      {"new section at the end", "[savedate1]\r\nDATA=36.6\r\n", "savt1", "0", Example},
      {"value replaced in place",
       "[a]\r\nDATA=1\r\n[s]\r\nX=0\r\nDATA=1\r\nY=2\r\n", "s", "9",
       "[a]\r\nDATA=1\r\n[s]\r\nX=0\r\nDATA=9\r\nY=2\r\n"},
      {"replaced line keeps its spelling and LF ending", "[S]\n  data = 1 \nz\n", "s", "5",
       "[S]\ndata=5\nz\n"},
      {"replaced last line without ending", "[s]\nDATA=1", "s", "22", "[s]\nDATA=22"},
      {"key added after the section's last filled line",
       "[s]\r\nA=1\r\n; note\r\n\r\n[t]\r\nB=2\r\n", "s", "5",
       "[s]\r\nA=1\r\n; note\r\nDATA=5\r\n\r\n[t]\r\nB=2\r\n"},
      {"key added under a bare header", "[s]\n\n[t]\n", "s", "5", "[s]\nDATA=5\r\n\n[t]\n"},
      {"key added to a last line without ending", "[s]\nA=1", "s", "5",
       "[s]\nA=1\r\nDATA=5\r\n"},
      {"section added after a last line without ending", "; c", "s", "5",
       "; c\r\n[s]\r\nDATA=5\r\n"},
      {"broken header closes the section", "[s]\nA=1\n[t\nB=2\n", "s", "5",
       "[s]\nA=1\nDATA=5\r\n[t\nB=2\n"},
      {"lone CR stays in its line", "[s]\rA=1\r", "s", "5", "[s]\rA=1\r\r\nDATA=5\r\n"},
      {"byte-order mark kept, its section found", "\xEF\xBB\xBF[s]\r\nDATA=1\r\n", "s", "2",
       "\xEF\xBB\xBF[s]\r\nDATA=2\r\n"},
      {"byte-order mark kept, key added to its section", "\xEF\xBB\xBF[s]\r\nA=1\r\n", "s", "2",
       "\xEF\xBB\xBF[s]\r\nA=1\r\nDATA=2\r\n"},
      {"byte-order mark alone: the section follows it", "\xEF\xBB\xBF", "s", "2",
       "\xEF\xBB\xBF[s]\r\nDATA=2\r\n"},
      {"unparsed lines kept byte for byte", "\x01\x02garbage\n=x\n[s]\n\xff\xfe\n", "s", "5",
       "\x01\x02garbage\n=x\n[s]\n\xff\xfe\nDATA=5\r\n"},
      {"value kept to its first line", "", "s", "1\r\n[evil]\r\nDATA=2",
       "[s]\r\nDATA=1\r\n"},
      {"value cut at NUL", "", "s", "ab\0cd"s, "[s]\r\nDATA=ab\r\n"},
      {"empty value", "[s]\r\nDATA=7\r\n", "s", "", "[s]\r\nDATA=\r\n"},
      {"blanks of the given section trimmed", "", " s ", "1", "[s]\r\nDATA=1\r\n"},
  };
  for (const WriteCase& c : cases) {
    std::optional<std::string> got = WriteIniValue(c.before, c.section, "DATA", c.value);
    // No name here is refused, so a missing result stops the test before the text is compared.
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.after) << c.name;
  }
}

// A name is refused when its line could parse differently: a section holding ] or a line end or
// NUL, or a key holding =, a leading [ or ; after blanks, a line end or NUL. Empty names and a
// section that starts with [ are accepted.
TEST(IniTextWrite, RefusesNamesThatWouldChangeOtherLines) {
  const struct {
    std::string section;
    std::string key;
    bool writable;
  } cases[] = {
      {"savt", "DATA", true},      {"", "", true},            {"[a", "DATA", true},
      {"a]b", "DATA", false},      {"a\nb", "DATA", false},   {"a\rb", "DATA", false},
      {"a\0b"s, "DATA", false},    {"s", "a=b", false},       {"s", "[x", false},
      {"s", " ;x", false},         {"s", "a\nb", false},      {"s", "a\0"s, false},
  };
  // This text already holds [s] with DATA, so some accepted cases replace a line and others add
  // one.
  const std::string before = "[s]\r\nDATA=1\r\n";
  for (const auto& c : cases) {
    EXPECT_EQ(IsWritableIniName(c.section, c.key), c.writable) << c.section << "/" << c.key;
    std::optional<std::string> after = WriteIniValue(before, c.section, c.key, "2");
    EXPECT_EQ(after.has_value(), c.writable) << c.section << "/" << c.key;
    if (after) {
      // Reading back with the same names shows that the line written parses as that section and
      // key with the value 2.
      EXPECT_EQ(FindIniValue(*after, c.section, c.key), "2") << c.section << "/" << c.key;
    }
  }
}

// Texts no program of ours writes: each is written into, then read back, and
// everything that could be found before is found unchanged.
TEST(IniTextBadText, WritesKeepWhatCannotBeParsed) {
  // The fixed seed 7 gives the same 64 KiB of garbage on every run, so a failure repeats.
  std::mt19937 random(7);
  std::string garbage(1 << 16, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  // Fifty sections s0 to s49, each with DATA equal to its index, give the garbage cases readable
  // keys that the writes must leave unchanged.
  std::string sections;
  for (int i = 0; i < 50; ++i)
    sections += "[s" + std::to_string(i) + "]\r\nDATA=" + std::to_string(i) + "\r\n";

  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"binary garbage", garbage},
      {"garbage around sections", garbage.substr(0, 999) + "\n" + sections + garbage},
      {"NUL bytes", "[s\0]\n\0DATA=1\n[savt]\nDA\0TA=2\n\0\0\0"s},
      {"one 1 MB line", "[savt]\nDATA=" + std::string(1 << 20, '7')},
      {"no final line ending", sections + "[savt]\r\nDATA=3"},
      {"lone CRs", "[a]\rDATA=1\r[savt]\rDATA=2\r" + sections},
      {"unterminated section line", sections + "[savt\r\nDATA=4\r\n[s1"},
      {"only line endings", std::string(1000, '\n') + std::string(1000, '\r')},
  };
  for (const auto& c : cases) {
    // Every write starts from the case's own text, and the empty value is included.
    // CheckOneKeyWritten returning "" is the pass; any other string is shown with the case name.
    for (const char* value : {"0", "12.5", ""}) {
      std::optional<std::string> after = WriteIniValue(c.text, "savt", "DATA", value);
      ASSERT_TRUE(after.has_value()) << c.name;
      EXPECT_EQ(CheckOneKeyWritten(c.text, *after, "savt", "DATA", value), "") << c.name;
    }
  }
}

}  // namespace
}  // namespace kv
