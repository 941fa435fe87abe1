// The embedded resources: the exact bytes of the factor list, the icon's
// format and size, and the form of the two texts.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Cp1251.h"
#include "runtime/Resources.h"
#include "widgets/ElControl.h"

namespace kv {
namespace {

TEST(Resources, FactorListBytes) {
  const char* factors[] = {
      "1", "0.0166666666666666666666666667", "1000", "16.666666666666666666666666667",
      "277777.77777777777777777777778", "0.2388458966274959396197573326",
      "238.84589662749593961975733257", "238845.89662749593961975733257",
      "0.2388458966274959396197573326", "0.0039807649437915989936626222",
      "0.0000663459943605904793498093", "0.0663459943605904793498092553"};
  std::string expected;
  // Each factor ends with CR LF, and the extra CR LF below leaves an empty final line.
  for (const char* line : factors) expected += std::string(line) + "\r\n";
  expected += "\r\n";
  std::string_view str1 = FindResource("Str1");
  EXPECT_EQ(str1, expected);
  // Reads the byte just past the view, so it checks that the resource is stored with a terminating
  // zero.
  EXPECT_EQ(str1.data()[str1.size()], '\0') << "terminated by a zero byte";
  // Twelve factor lines plus the empty line make 13, so SplitLines must add no item after the last
  // break.
  EXPECT_EQ(SplitLines(str1).size(), 13u) << "thirteen items, the last empty";
}

// Reads four bytes from `at`, most significant first; the cast to unsigned char keeps high bytes
// from sign-extending, so 00 00 00 20 gives 32. There is no bounds check: callers first assert
// that the size exceeds 24, so bytes 16 to 23 lie inside.
uint32_t BigEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(Resources, IconIsA32By32Png) {
  std::string_view icon = FindResource("ICON0");
  // ASSERT ends the test here, so the offset reads below stay inside the data.
  ASSERT_GT(icon.size(), 24u);
  EXPECT_EQ(icon.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  // In the PNG layout the first chunk's type sits at offset 12, its width at 16 and its height at
  // 20.
  EXPECT_EQ(icon.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(icon, 16), 32u);
  EXPECT_EQ(BigEndian(icon, 20), 32u);
}

// The window icon at the theme's other sizes: each resource is a PNG of the
// size its name gives.
TEST(Resources, IconSizesArePngsOfTheirSize) {
  for (uint32_t size : {16u, 24u, 48u, 64u, 128u}) {
    SCOPED_TRACE(size);
    // Builds names such as "ICON0_16" and "ICON0_128".
    std::string_view icon = FindResource("ICON0_" + std::to_string(size));
    ASSERT_GT(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(BigEndian(icon, 16), size);
    EXPECT_EQ(BigEndian(icon, 20), size);
  }
}

// Every line break is CR LF, no zero byte inside, valid Windows-1251.
void ExpectText(std::string_view text) {
  // ASSERT stops the check early, so an empty text fails.
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_NE(text[i], '\0');
    bool lf = text[i] == '\n', cr = text[i] == '\r';
    // LF must follow a CR and CR must precede an LF; with the index guards for the first and last
    // byte, every break is exactly CR LF.
    EXPECT_TRUE(!lf || (i > 0 && text[i - 1] == '\r')) << "LF alone at " << i;
    EXPECT_TRUE(!cr || (i + 1 < text.size() && text[i + 1] == '\n')) << "CR alone at " << i;
  }
  EXPECT_EQ(text.data()[text.size()], '\0');
}

TEST(Resources, HelpTextOutline) {
  std::string_view help = FindResource("Str3");
  ExpectText(help);
  std::vector<std::string> lines = SplitLines(help);
  ASSERT_EQ(lines.size(), 9u) << "seven lines, then two empty lines";
  // rfind with position 0 returning 0 is a prefix test: the first line begins with five spaces.
  EXPECT_EQ(lines[0].rfind("     "_cp, 0), 0u);
  EXPECT_NE(lines[0].find("Квалон. Версия 2.6."_cp), std::string::npos);
  EXPECT_NE(lines[3].find("«Температура» и «Площадь»"_cp), std::string::npos);
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
}

TEST(Resources, LicenceTextOutline) {
  std::string_view licence = FindResource("Str2");
  ExpectText(licence);
  std::vector<std::string> paragraphs;
  std::string current;
  for (const std::string& line : SplitLines(licence)) {
    if (!line.empty()) {
      // Lines of one paragraph are joined with "\n", not CR LF.
      current += current.empty() ? line : "\n" + line;
      continue;
    }
    // An empty line closes the paragraph; two in a row would push an empty paragraph.
    paragraphs.push_back(current);
    current.clear();
  }
  // Adds the last paragraph even when the text does not end with an empty line.
  paragraphs.push_back(current);
  ASSERT_EQ(paragraphs.size(), 11u);
  EXPECT_EQ(paragraphs[0], "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ С КОНЕЧНЫМ ПОЛЬЗОВАТЕЛЕМ"_cp);
  EXPECT_EQ(paragraphs[10], "Сталвер\n{site}"_cp) << "the address is found when the program runs";
}

TEST(Resources, UnknownNameIsEmpty) {
  // Both an unknown name and an empty name yield an empty view rather than failing.
  EXPECT_TRUE(FindResource("ASMA").empty());
  EXPECT_TRUE(FindResource("").empty());
}

}  // namespace
}  // namespace kv
