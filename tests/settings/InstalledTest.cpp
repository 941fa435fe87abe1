// Where an installed program keeps its settings: run from the folder it is
// installed into, in the user's configuration folder, whoever the user is;
// run from anywhere else (the build tree, a copied portable program),
// beside itself.
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "support/RecordingPlatform.h"
#include "support/ScratchDir.h"

namespace kv {
namespace {

// Sets an environment variable (an ASCII value) for its own life, as the
// system's own calls see it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value.c_str());
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
#ifdef _WIN32
    SetEnvironmentVariableA(name_, value);
#else
    if (value != nullptr) setenv(name_, value, 1);
    else unsetenv(name_);
#endif
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The user's configuration folder for this test: $XDG_CONFIG_HOME, or
// %APPDATA% on Windows (with "\" there).
#ifdef _WIN32
constexpr const char* kConfigVariable = "APPDATA";
#else
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
#endif

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A portable program in a folder the user cannot write: settings go to the
// configuration folder, starting from the file beside the program.
TEST(PortableProgramTest, StartsFromTheFileBesideItWhenSettingsMoveToTheConfigurationFolder) {
  const std::string beside = "[savedate]\r\nDATA=42\r\n[savt]\r\nDATA=1\r\n";
  struct Case {
    const char* what;
    bool writableBeside;
    const char* besideText;  // nullptr: none
    const char* configText;  // nullptr: none yet
    const char* configAfter;  // nullptr: still none
  };
  const Case cases[] = {
      {"copied once", false, beside.c_str(), nullptr, beside.c_str()},
      {"the configuration folder's own file stays", false, beside.c_str(),
       "[savedate]\r\nDATA=7\r\n", "[savedate]\r\nDATA=7\r\n"},
      {"nothing beside the program", false, nullptr, nullptr, nullptr},
      {"the program's folder takes files: nothing moves", true, beside.c_str(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir config{"kvalon-config"};
    std::string configVariable = config.dir();
#ifdef _WIN32
    for (char& ch : configVariable)
      if (ch == '/') ch = '\\';
#endif
    ScopedEnv env(kConfigVariable, configVariable);
    test::InstalledRecordingPlatform platform;
    platform.canCreateFiles = c.writableBeside;
    if (c.besideText) platform.WriteFile(c.besideText);
    const std::filesystem::path moved = config.path() / "kvalon" / "save.ft";
    if (c.configText) {
      std::filesystem::create_directories(moved.parent_path());
      std::ofstream(moved, std::ios::binary) << c.configText;
    }
    AdoptSettingsBesideProgram("save.ft");
    AdoptSettingsBesideProgram("save.ft");
    if (c.configAfter) {
      EXPECT_EQ(ReadAll(moved), c.configAfter);
    } else {
      EXPECT_FALSE(std::filesystem::exists(config.path() / "kvalon"));
    }
    if (c.besideText) {
      EXPECT_EQ(platform.SavedText(), c.besideText) << "left as it was";
    }
    if (!c.writableBeside && c.besideText && !c.configText) {
      EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "42");
      EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "5"));
      WaitForSettingsWrites();
      EXPECT_EQ(ReadAll(moved), "[savedate]\r\nDATA=5\r\n[savt]\r\nDATA=1\r\n");
      EXPECT_EQ(platform.SavedText(), c.besideText);
    }
  }
}

#ifndef _WIN32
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
