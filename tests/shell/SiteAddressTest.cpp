// The link button's address, found when the program runs: an explicit
// address, the page installed next to the program, the source tree's page
// for a program in the build tree, or nothing when no such file exists.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "shell/SiteAddress.h"
#include "support/ScratchDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A scratch tree: prefix/bin, prefix/share/doc/kvalon, build/src/qt, source/docs.
class SiteAddressTest : public ::testing::Test {
 protected:
  SiteAddressTest() {
    for (const char* dir : {"prefix/bin", "prefix/share/doc/kvalon", "build/src/qt", "source/docs"})
      fs::create_directories(root / dir);
  }

  void Touch(const fs::path& file) { std::ofstream(root / file) << "<html></html>\n"; }
  std::string Dir(const char* dir) const { return (root / dir).string() + "/"; }
  std::string Address(const char* file) const { return FileAddress((root / file).generic_string()); }

  SiteConfig Config(std::string_view explicitAddress = "") const {
    buildTree = (root / "build").string();
    sourcePage = (root / "source/docs/index.html").string();
    return {explicitAddress, "../share/doc/kvalon/index.html", buildTree, sourcePage};
  }

  test::ScratchDir scratch{"kvalon-site"};
  fs::path root = scratch.path();
  mutable std::string buildTree, sourcePage;
};

TEST_F(SiteAddressTest, InstalledPageNextToTheProgram) {
  Touch("prefix/share/doc/kvalon/index.html");
  Touch("source/docs/index.html");
  EXPECT_EQ(FindSiteAddress(Config(), Dir("prefix/bin")),
            Address("prefix/share/doc/kvalon/index.html"));
}

TEST_F(SiteAddressTest, TheExplicitAddressWins) {
  Touch("prefix/share/doc/kvalon/index.html");
  EXPECT_EQ(FindSiteAddress(Config("https://example.org/"), Dir("prefix/bin")),
            "https://example.org/");
  EXPECT_EQ(FindSiteAddress(Config("https://example.org/"), Dir("nowhere")),
            "https://example.org/");
}

TEST_F(SiteAddressTest, TheBuildTreeUsesTheSourceTreesPage) {
  Touch("source/docs/index.html");
  EXPECT_EQ(FindSiteAddress(Config(), Dir("build/src/qt")), Address("source/docs/index.html"));
  EXPECT_EQ(FindSiteAddress(Config(), Dir("build")), Address("source/docs/index.html"));
}

// A click never opens a file that is not there.
TEST_F(SiteAddressTest, NoExistingPageGivesNoAddress) {
  Touch("source/docs/index.html");
  EXPECT_EQ(FindSiteAddress(Config(), Dir("prefix/bin")), "") << "installed without its page";
  fs::create_directories(root / "build-other");
  EXPECT_EQ(FindSiteAddress(Config(), Dir("build-other")), "") << "not inside the build tree";
  fs::remove(root / "source/docs/index.html");
  EXPECT_EQ(FindSiteAddress(Config(), Dir("build/src/qt")), "") << "source page gone";
  fs::create_directories(root / "prefix/share/doc/kvalon/index.html");  // a directory, not a page
  EXPECT_EQ(FindSiteAddress(Config(), Dir("prefix/bin")), "");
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

TEST(SiteAddress, TextsTakeTheAddressForTheirMarker) {
  EXPECT_EQ(WithSiteAddress("site: {site}\r\n{site}", "file:///a"), "site: file:///a\r\nfile:///a");
  EXPECT_EQ(WithSiteAddress("no marker {sit}", "x"), "no marker {sit}");
  EXPECT_EQ(WithSiteAddress("{site}", ""), "");
}

}  // namespace
}  // namespace kv
