// The link button's address, found when the program runs: an explicit
// address, the page installed next to the program, or the program's own
// copy of the page written into a folder of the user's in the temporary
// folder.
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "elements/ElShellOpen.h"
#include "runtime/Cp1251.h"
#include "runtime/ProcessState.h"
#include "runtime/Resources.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "shell/SiteAddress.h"
#include "shell/TextWindow.h"
#include "widgets/ElSimpleControls.h"
#include "support/RecordingPlatform.h"
#include "support/ScratchDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPage = "<html>own page</html>\n";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch tree: prefix/bin, prefix/share/doc/kvalon, build/src/qt, tmp.
class SiteAddressTest : public ::testing::Test {
 protected:
  SiteAddressTest() {
    for (const char* dir : {"prefix/bin", "prefix/share/doc/kvalon", "build/src/qt", "tmp"})
      fs::create_directories(root / dir);
  }

  void Touch(const fs::path& file) { std::ofstream(root / file) << "<html></html>\n"; }
  std::string Dir(const char* dir) const { return (root / dir).string() + "/"; }
  std::string Address(const char* file) const { return FileAddress((root / file).generic_string()); }
  std::string Find(const char* programDir, std::string_view explicitAddress = "",
                   std::string_view page = kPage) const {
    const SiteConfig config{explicitAddress, "../share/doc/kvalon/index.html"};
    return FindSiteAddress(config, Dir(programDir), Dir("tmp"), page);
  }

  test::ScratchDir scratch{"kvalon-site"};
  fs::path root = scratch.path();
};

TEST_F(SiteAddressTest, InstalledPageNextToTheProgram) {
  Touch("prefix/share/doc/kvalon/index.html");
  EXPECT_EQ(Find("prefix/bin"), Address("prefix/share/doc/kvalon/index.html"));
  EXPECT_TRUE(fs::is_empty(root / "tmp")) << "nothing written";
}

TEST_F(SiteAddressTest, TheExplicitAddressWins) {
  Touch("prefix/share/doc/kvalon/index.html");
  EXPECT_EQ(Find("prefix/bin", "https://example.org/"), "https://example.org/");
  EXPECT_EQ(Find("nowhere", "https://example.org/"), "https://example.org/");
}

// Without an installed page (the build tree, the portable Windows
// program) the program's own page is written into the temporary folder,
// once, and opened from there.
TEST_F(SiteAddressTest, WithoutAnInstalledPageTheOwnCopyIsWrittenIntoTheTemporaryFolder) {
  for (const char* dir : {"build/src/qt", "prefix/bin", "build/src/qt"}) {
    SCOPED_TRACE(dir);
    const std::string address = Find(dir);
    ASSERT_TRUE(address.starts_with(FileAddress(Dir("tmp")))) << address;
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(root / "tmp"))
      if (entry.is_regular_file()) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(address, FileAddress(written[0].generic_string()));
    EXPECT_EQ(ReadAll(written[0]), kPage);
#ifndef _WIN32
    struct stat st;
    ASSERT_EQ(lstat(written[0].parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "a folder of this user's alone";
#endif
  }
  EXPECT_EQ(Find("build/src/qt", "", ""), "") << "a program without its own page";
}

#ifndef _WIN32
// In a shared temporary folder a name someone else prepared is never
// written through: the page goes into a new private folder.
TEST_F(SiteAddressTest, AFolderOfTheSameNameThatIsNotTheUsersOwnIsLeftAlone) {
  const fs::path own = root / "tmp" / ("kvalon-" + std::to_string(getuid()));
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", own);
  const std::string address = Find("build/src/qt");
  EXPECT_FALSE(address.empty());
  EXPECT_EQ(address.find("kvalon-" + std::to_string(getuid()) + "/"), std::string::npos) << address;
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}
#endif

TEST(SiteAddress, TheProgramCarriesItsOwnPage) {
  const std::string_view page = FindResource("Site");
  EXPECT_TRUE(page.starts_with("<!") || page.starts_with("<html")) << page.substr(0, 20);
  EXPECT_NE(page.find("</html>"), std::string_view::npos);
}

// The page speaks to the program's users, in Russian: what Квалон does and
// where to write to the maker; nothing of how it was built.
TEST(SiteAddress, TheOwnPageIsTheProgramsHomePage) {
  const std::string page(FindResource("Site"));
  EXPECT_NE(page.find("<html lang=\"ru\">"), std::string::npos);
  for (std::string_view told : {"Квалон", "Давление", "Температура", "Площадь", "Мощность",
                                "Сталвер", "href=\"mailto:"}) {
    EXPECT_NE(page.find(told), std::string::npos) << told;
  }
  const size_t mail = page.find("mailto:");
  ASSERT_NE(mail, std::string::npos);
  EXPECT_NE(page.find('@', mail), std::string::npos);
  EXPECT_LT(page.find('@', mail), page.find('"', mail)) << "an address to write to";
  for (std::string_view builders : {"CMake", "KVALON_", "@KVALON", "@PROJECT"}) {
    EXPECT_EQ(page.find(builders), std::string::npos) << builders;
  }
}

TEST(SiteAddress, FileAddressEncodesAllButPlainPathBytes) {
  EXPECT_EQ(FileAddress("/usr/share/doc/kvalon/index.html"),
            "file:///usr/share/doc/kvalon/index.html");
  EXPECT_EQ(FileAddress("/opt/my apps/k#v?%/x.html"), "file:///opt/my%20apps/k%23v%3F%25/x.html");
  EXPECT_EQ(FileAddress("/home/\xD0\xAF/index.html"), "file:///home/%D0%AF/index.html");  // UTF-8 "Я"
  EXPECT_EQ(FileAddress("C:/Program Files/k/index.html"),
            "file:///C:/Program%20Files/k/index.html");
  EXPECT_EQ(FileAddress("d:/a:b"), "file:///d:/a%3Ab");
#ifdef _WIN32
  EXPECT_EQ(FileAddress("C:\\users\\k\\index.html"), "file:///C:/users/k/index.html");
#else
  EXPECT_EQ(FileAddress("/a\\b"), "file:///a%5Cb") << "a byte of the name on POSIX";
#endif
}

TEST(SiteAddress, AnAddressSetByTheFrontEndIsShownAndOpenedUntilTheReset) {
  test::InstalledRecordingPlatform platform;
  SetSiteAddress("https://example.org/kvalon/site.html");
  EXPECT_EQ(SiteAddress(), "https://example.org/kvalon/site.html");
  MainWindowScheme& scheme = BuildMainScheme();
  EXPECT_EQ(scheme.siteOpener->Target, "https://example.org/kvalon/site.html");
  ResetProcess();
  EXPECT_TRUE(SiteAddress().starts_with("file://")) << "found again: " << SiteAddress();
}

// The help and licence texts name a public address as it is, but no
// folder of the machine: a page on it is named by the button that opens it.
TEST(SiteAddress, TextsShowAPublicAddressAndNameALocalPageByItsButton) {
  const std::string button = Cp1251ToUtf8(ShownSiteAddress("file:///a"));
  EXPECT_EQ(button, "страница программы (кнопка «Сталвер» в главном окне)");
  struct Case {
    std::string_view address;
    std::string_view shown;  // UTF-8
  };
  const Case cases[] = {
      {"https://example.org/kvalon", "https://example.org/kvalon"},
      {"http://127.0.0.1:8250/site.html", "http://127.0.0.1:8250/site.html"},
      {"file:///C:/users/%D0%AF/Temp/kvalon/index.html", button},
      {"file:///tmp/kvalon-1000/index.html", button},
      {"file:///usr/share/doc/kvalon/index.html", button},
      {"FILE:///C:/x.html", button},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(Cp1251ToUtf8(ShownSiteAddress(c.address)), c.shown);
  }
}

// The portable program writes its page into the user's temporary folder;
// the link button opens it there, and neither text names that folder.
TEST(SiteAddress, TheTextWindowsNameNoFolderOfTheUser) {
  if (!BuiltSiteConfig().explicitAddress.empty()) GTEST_SKIP() << "built with a public address";
  test::InstalledRecordingPlatform platform;
  MainWindowScheme& scheme = BuildMainScheme();
  ASSERT_TRUE(scheme.siteOpener->Target.starts_with("file://")) << scheme.siteOpener->Target;
  const std::string temp = FileAddress(platform.TempDir());
  for (const std::string& text :
       {scheme.HelpScheme()->text->Text(), scheme.LicenceScheme()->text->Text()}) {
    EXPECT_EQ(text.find("file:"), std::string::npos) << Cp1251ToUtf8(text);
    EXPECT_EQ(text.find(platform.TempDir()), std::string::npos);
    EXPECT_EQ(text.find(temp.substr(7)), std::string::npos);
    EXPECT_NE(text.find("кнопка «Сталвер»"_cp), std::string::npos) << Cp1251ToUtf8(text);
  }
  ResetProcess();
}

TEST(SiteAddress, TextsTakeTheAddressForTheirMarker) {
  EXPECT_EQ(WithSiteAddress("site: {site}\r\n{site}", "file:///a"), "site: file:///a\r\nfile:///a");
  EXPECT_EQ(WithSiteAddress("no marker {sit}", "x"), "no marker {sit}");
  EXPECT_EQ(WithSiteAddress("{site}", ""), "");
}

}  // namespace
}  // namespace kv
