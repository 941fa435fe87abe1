// The settings file layer: where names point, atomic replacement, the lock,
// writes that must be dropped, files no program of ours writes, overrides.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "settings/IniText.h"
#include "support/ScratchDir.h"
#include "support/SettingsTest.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::DirNames;
using test::ReadFileBytes;
using test::ScratchDir;
using test::WriteFileBytes;

// Sets an environment variable (nullptr: unsets it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    if (old != nullptr) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs `body` in a child process, as the unprivileged user "nobody" when
// the tests run as root (root may write anywhere); true when it returned
// true.
bool RunUnprivileged(const std::function<bool()>& body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(IniFileResolve, NamesPointWhereTheyShould) {
  SettingsDirs dirs{"/opt/kv/", "/var/tmp/", "/home/u/.config/kvalon/", true};
  SettingsDirs readOnly = dirs;
  readOnly.executableDirWritable = false;
  SettingsDirs odd{"/opt/kv/", "/t/%windir%", "", false};

  const struct {
    std::string_view name;
    const SettingsDirs& dirs;
    const char* path;
  } cases[] = {
      {"save.ft", dirs, "/opt/kv/save.ft"},
      {"%tmpdir%save.ft", dirs, "/var/tmp/save.ft"},
      {"%tmpdir%\\sub\\a.ini", dirs, "/var/tmp//sub/a.ini"},
      {"sub\\a.ini", dirs, "sub/a.ini"},
      {"/etc/kvalon.ini", dirs, "/etc/kvalon.ini"},
      {"c:save.ft", dirs, "c:save.ft"},
      {"%windir%win.ini", dirs, ""},
      {"%sysdir%\\x.ini", dirs, ""},
      {"%tmpdir%%windir%", dirs, ""},
      {"%TMPDIR%a", dirs, "/opt/kv/%TMPDIR%a"},
      {"$HOME", dirs, "/opt/kv/$HOME"},
      {"~", dirs, "/opt/kv/~"},
      {"", dirs, ""},
      {".", dirs, ""},
      {"..", dirs, ""},
      {std::string_view("save.ft\0/../../x", 17), dirs, ""},
      {"save.ft", readOnly, "/home/u/.config/kvalon/save.ft"},
      {"%tmpdir%save.ft", readOnly, "/var/tmp/save.ft"},
      {"/etc/kvalon.ini", readOnly, "/etc/kvalon.ini"},
      {"save.ft", odd, ""},
      {"%tmpdir%a", odd, "/t/%windir%/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveSettingsPath(c.name, c.dirs), c.path) << c.name;
}

TEST(IniFileResolve, ConfigDirectoryFollowsXdgRules) {
  const struct {
    const char* xdg;
    const char* home;
    const char* configDir;
  } cases[] = {
      {"/x/cfg", "/home/u", "/x/cfg/kvalon/"},
      {"/x/cfg/", "/home/u", "/x/cfg/kvalon/"},
      {"relative", "/home/u", "/home/u/.config/kvalon/"},
      {"", "/home/u", "/home/u/.config/kvalon/"},
      {nullptr, "/home/u/", "/home/u/.config/kvalon/"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(CurrentSettingsDirs().configDir, c.configDir)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

class IniFileTest : public test::SettingsTest {};

TEST_F(IniFileTest, PlainNamesLiveBesideTheExecutableWhateverTheCurrentDirectory) {
  ScratchDir elsewhere;
  fs::path previous = fs::current_path();
  fs::current_path(elsewhere.path());
  bool saved = SaveIniValue("save.ft", "savt", "DATA", "3");
  std::string loaded = LoadIniString("save.ft", "savt", "DATA");
  fs::current_path(previous);

  EXPECT_TRUE(saved);
  EXPECT_EQ(loaded, "3");
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=3\r\n");
  EXPECT_TRUE(DirNames(elsewhere.path()).empty());
}

TEST_F(IniFileTest, TmpdirNamesLiveInTheTemporaryDirectory) {
  EXPECT_TRUE(SaveIniValue("%tmpdir%k.ini", "s", "DATA", "1"));
  EXPECT_TRUE(SaveIniValue("%tmpdir%\\k.ini", "s", "X", "2"));
  EXPECT_EQ(ReadFileBytes(tmp / "k.ini"), "[s]\r\nDATA=1\r\nX=2\r\n");
  EXPECT_EQ(LoadIniInteger("%tmpdir%k.ini", "s", "X"), 2);
}

TEST_F(IniFileTest, ReplacementLeavesNoTemporaryFileAndKeepsPermissions) {
  WriteFileBytes(SaveFt(), "[savt]\r\nDATA=1\r\n");
  chmod(SaveFt().c_str(), 0640);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "2"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=2\r\n");
  EXPECT_EQ(fs::status(SaveFt()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(DirNames(exe.path()), (std::vector<std::string>{"save.ft", "save.ft.lock"}));
}

TEST_F(IniFileTest, UnchangedTextIsNotRewritten) {
  WriteFileBytes(SaveFt(), "[savt]\r\nDATA=1\r\n");
  struct stat before, after;
  stat(SaveFt().c_str(), &before);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "1"));
  stat(SaveFt().c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(IniFileTest, WritesThatCannotBeDoneAreDroppedHarmlessly) {
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;  // prepares `path`
    std::function<bool(const std::string& path)> intact;
  } cases[] = {
      {"save.ft is a directory",
       [](const std::string& p) { fs::create_directory(p); fs::create_directory(p + "/keep"); },
       [](const std::string& p) { return fs::is_directory(p + "/keep"); }},
      {"save.ft is a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
       [](const std::string& p) { return fs::is_fifo(p); }},
      {"file over the size limit",
       [](const std::string& p) {
         WriteFileBytes(p, "[savt]\r\nDATA=1\r\n");
         fs::resize_file(p, SettingsFileLimit + 1);
       },
       [](const std::string& p) { return fs::file_size(p) == SettingsFileLimit + 1; }},
      {"dangling symbolic link",
       [](const std::string& p) { fs::create_symlink("/nonexistent/kvalon/x", p); },
       [](const std::string& p) { return fs::is_symlink(p) && !fs::exists(p); }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    platform.executableDir = dir.dir();
    std::string path = dir / "save.ft";
    c.make(path);
    EXPECT_FALSE(SaveIniValue("save.ft", "savt", "DATA", "5")) << c.name;
    EXPECT_EQ(LoadIniString("save.ft", "savt", "DATA"), "") << c.name;
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 0) << c.name;
    EXPECT_TRUE(c.intact(path)) << c.name;
  }
  EXPECT_FALSE(SaveIniValue(exe / "missing/save.ft", "savt", "DATA", "5"));
  EXPECT_FALSE(fs::exists(exe / "missing"));
  EXPECT_FALSE(SaveIniValue("save.ft", "bad]name", "DATA", "5"));
  EXPECT_FALSE(fs::exists(SaveFt()));
}

TEST_F(IniFileTest, ReadOnlyPlacesDropWritesWithoutHarm) {
  fs::permissions(exe.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  fs::create_directory(exe / "open");
  chmod((exe / "open").c_str(), 0777);
  std::string frozen = exe / "open/frozen.ini";
  WriteFileBytes(frozen, "[savt]\r\nDATA=1\r\n");
  chmod(frozen.c_str(), 0444);
  fs::create_directory(exe / "closed");
  WriteFileBytes(exe / "closed/save.ft", "[savt]\r\nDATA=1\r\n");
  chmod((exe / "closed").c_str(), 0555);

  // The failed change stays pending: the process itself sees it.
  EXPECT_TRUE(RunUnprivileged([&] {
    return LoadIniInteger(exe / "closed/save.ft", "savt", "DATA") == 1 &&
           !SaveIniValue(frozen, "savt", "DATA", "2") &&
           !SaveIniValue(exe / "closed/save.ft", "savt", "DATA", "2") &&
           LoadIniInteger(exe / "closed/save.ft", "savt", "DATA") == 2;
  }));
  EXPECT_EQ(ReadFileBytes(frozen), "[savt]\r\nDATA=1\r\n");
  EXPECT_EQ(DirNames(exe.path() / "closed"), std::vector<std::string>{"save.ft"});
}

// An installed copy: the executable's directory is read-only, so plain
// names go to the configuration directory, for writes and reads alike.
TEST_F(IniFileTest, ReadOnlyExecutableDirectoryFallsBackToTheConfigDirectory) {
  ScratchDir home;
  fs::permissions(home.path(), fs::perms::all);
  fs::permissions(exe.path(), fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
  fs::permissions(exe.path(), fs::perms::owner_write, fs::perm_options::remove);
  std::string xdg = home / "cfg";

  EXPECT_TRUE(RunUnprivileged([&] {
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    return SaveIniValue("save.ft", "savt", "DATA", "4") &&
           LoadIniInteger("save.ft", "savt", "DATA") == 4 &&
           SaveIniValue("save.ft", "savedate", "DATA", "1.5") &&
           LoadIniString("save.ft", "savedate", "DATA") == "1.5";
  }));
  EXPECT_EQ(ReadFileBytes(xdg + "/kvalon/save.ft"),
            "[savt]\r\nDATA=4\r\n[savedate]\r\nDATA=1.5\r\n");
  EXPECT_EQ(fs::status(xdg + "/kvalon").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(DirNames(exe.path()).empty());

  // Without a home, the save is dropped and nothing is created.
  EXPECT_TRUE(RunUnprivileged([&] {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    return !SaveIniValue("save.ft", "savt", "DATA", "4") &&
           LoadIniInteger("save.ft", "savt", "DATA") == 0;
  }));
  EXPECT_TRUE(DirNames(exe.path()).empty());
}

// Files no program of ours writes: reads find what they can, writes keep
// every byte they could not parse.
TEST_F(IniFileTest, HugeFilesAreReadAndKept) {
  std::string big;
  big.reserve(100u << 20);
  big += "[big]\r\n";
  for (int i = 0; big.size() < (100u << 20); ++i)
    big += "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\r\n";
  big += "[savt]\nDATA=3";  // no final line ending
  WriteFileBytes(SaveFt(), big);

  EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 3);
  EXPECT_EQ(LoadIniString("save.ft", "big", "key1000"), "value number 1000");
  EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "2.5"));
  EXPECT_TRUE(ReadFileBytes(SaveFt()) == big + "\r\n[savedate]\r\nDATA=2.5\r\n");

  std::string line = "[savt]\r\nDATA=" + std::string(1u << 20, '9') + "\r\n[x";
  WriteFileBytes(SaveFt(), line);
  EXPECT_EQ(LoadIniString("save.ft", "savt", "DATA"), std::string(2047, '9'));
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "1"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=1\r\n[x");
}

// Two running copies saving at once lose nothing of each other's.
TEST_F(IniFileTest, ConcurrentWritersLoseNoEntry) {
  constexpr int keys = 150;
  auto writer = [&](const std::string& section) {
    pid_t child = fork();
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < keys; ++i)
        ok &= SaveIniValue("save.ft", section, "k" + std::to_string(i), std::to_string(i));
      _exit(ok ? 0 : 1);
    }
    return child;
  };
  pid_t first = writer("one"), second = writer("two");
  for (pid_t child : {first, second}) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string text = ReadFileBytes(SaveFt());
  for (int i = 0; i < keys; ++i) {
    EXPECT_EQ(FindIniValue(text, "one", "k" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(FindIniValue(text, "two", "k" + std::to_string(i)), std::to_string(i));
  }
}

// A writer killed at any moment leaves the old file or the new one.
TEST_F(IniFileTest, KilledWriterNeverLeavesATornFile) {
  std::string padding = "[pad]\r\n";
  for (int i = 0; padding.size() < (2u << 20); ++i)
    padding += "p" + std::to_string(i) + "=" + std::string(60, 'x') + "\r\n";
  WriteFileBytes(SaveFt(), padding);
  std::mt19937 random(11);
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    if (child == 0) {
      for (int i = 0;; ++i) SaveIniValue("save.ft", "savt", "DATA", std::to_string(i % 2 ? 1 : 22));
    }
    usleep(500 + random() % 8000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string text = ReadFileBytes(SaveFt());
    ASSERT_TRUE(text.starts_with(padding)) << "round " << round;
    std::string_view tail = std::string_view(text).substr(padding.size());
    EXPECT_TRUE(tail == "" || tail == "[savt]\r\nDATA=1\r\n" || tail == "[savt]\r\nDATA=22\r\n")
        << "round " << round << ": " << tail;
  }
}

TEST_F(IniFileTest, OverrideNamesTheFileOrTurnsFilesOff) {
  std::string chosen = tmp / "chosen.ini";
  SetSettingsOverride(chosen, false);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "7"));
  EXPECT_TRUE(SaveIniValue("%tmpdir%other.ini", "savedate", "DATA", "x"));
  EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 7);
  EXPECT_EQ(ReadFileBytes(chosen), "[savt]\r\nDATA=7\r\n[savedate]\r\nDATA=x\r\n");
  EXPECT_TRUE(DirNames(exe.path()).empty());

  SetSettingsOverride(std::nullopt, true);
  EXPECT_FALSE(SaveIniValue("save.ft", "savt", "DATA", "8"));
  EXPECT_EQ(LoadIniInteger(chosen, "savt", "DATA"), 0) << "no file is read";
  EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "");
  EXPECT_TRUE(DirNames(exe.path()).empty());

  SetSettingsOverride(std::nullopt, false);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "9"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=9\r\n");
  EXPECT_EQ(LoadIniInteger(chosen, "savt", "DATA"), 7);
}

}  // namespace
}  // namespace kv
