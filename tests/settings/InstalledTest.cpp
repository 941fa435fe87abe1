// Where an installed program keeps its settings: run from the folder it is
// installed into, in the user's configuration folder, whoever the user is;
// run from anywhere else (the build tree, a copied portable program),
// beside itself.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "support/RecordingPlatform.h"
#include "support/ScratchDir.h"

namespace kv {
namespace {

#ifndef _WIN32
// Sets an environment variable for its own life.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(InstalledProgramTest, KeepsItsSettingsInTheConfigurationFolderForEveryUser) {
  ASSERT_FALSE(InstalledProgramDir().empty()) << "a build for an install prefix";
  EXPECT_TRUE(InstalledProgramDir().starts_with("/"));
  EXPECT_TRUE(InstalledProgramDir().ends_with("/bin/"));
  test::ScratchDir config{"kvalon-config"};
  ScopedEnv xdg("XDG_CONFIG_HOME", config.dir());
  struct Case {
    const char* where;
    bool installed;        // run from the install prefix's bin folder
    bool writableBeside;   // root may write there
    bool beside;           // where save.ft goes
  };
  const Case cases[] = {
      {"installed, run by root", true, true, false},
      {"installed, run by a user", true, false, false},
      {"build tree", false, true, true},
      {"build tree on a read-only disk", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    test::InstalledRecordingPlatform platform;
    if (c.installed) platform.executableDir = std::string(InstalledProgramDir());
    platform.canCreateFiles = c.writableBeside;
    const std::string expected =
        c.beside ? platform.executableDir + "save.ft" : config.dir() + "kvalon/save.ft";
    EXPECT_EQ(SettingsPathFor("save.ft", false), expected);
    if (c.installed) continue;  // the real bin folder is left alone
    EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "3"));
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 3);
    std::filesystem::remove_all(config.path() / "kvalon");
  }
  // Writing creates the configuration folder; names with a folder stay as given.
  test::InstalledRecordingPlatform platform;
  platform.executableDir = std::string(InstalledProgramDir());
  platform.canCreateFiles = true;
  EXPECT_EQ(SettingsPathFor("save.ft", true), config.dir() + "kvalon/save.ft");
  EXPECT_TRUE(std::filesystem::is_directory(config.path() / "kvalon"));
  EXPECT_EQ(SettingsPathFor("/x/y.ft", false), "/x/y.ft");
}
#else
TEST(InstalledProgramTest, TheWindowsProgramIsPortable) {
  EXPECT_EQ(InstalledProgramDir(), "");
  test::InstalledRecordingPlatform platform;
  platform.canCreateFiles = true;
  EXPECT_EQ(SettingsPathFor("save.ft", false), platform.executableDir + "save.ft");
}
#endif

}  // namespace
}  // namespace kv
