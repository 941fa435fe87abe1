// The settings file layer: where names point, atomic replacement, the lock,
// writes that must be dropped, files no program of ours writes, overrides.
// On Windows a second process is a ChildProcess (ChildRoles.cpp) and the
// names meet Windows' own limits: wide characters, long paths, reparse
// points, the read-only attribute.
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "settings/IniText.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/SettingsTest.h"
#ifdef _WIN32
#include "runtime/Win32Text.h"
#endif

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::DirNames;
using test::ReadFileBytes;
using test::ScratchDir;
using test::WriteFileBytes;

// Sets an environment variable (nullptr: unsets it) for one scope.
#ifdef _WIN32
class ScopedEnv {  // as GetEnvironmentVariableW sees it
 public:
  // The old value is read into a buffer of 32768 wide characters; a result of 0, or one not below
  // the buffer size, leaves old_ empty, so the destructor removes the variable.
  ScopedEnv(const char* name, const char* value) : name_(WideFromUtf8(name)) {
    std::wstring old(32768, L'\0');
    DWORD length = GetEnvironmentVariableW(name_.c_str(), old.data(), 32768);
    if (length > 0 && length < 32768) old_ = old.substr(0, length);
    SetEnvironmentVariableW(name_.c_str(), value ? WideFromUtf8(value).c_str() : nullptr);
  }
  ~ScopedEnv() { SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr); }

 private:
  std::wstring name_;
  std::optional<std::wstring> old_;
};
#else
class ScopedEnv {
 public:
  // getenv's text is copied, since setenv may invalidate it. name_ keeps the caller's pointer, so
  // the name must outlive the object; every use here passes a literal.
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
#endif

#ifndef _WIN32
// Runs `body` in a child process, as the unprivileged user "nobody" when
// the tests run as root (root may write anywhere); true when it returned
// true.
bool RunUnprivileged(const std::function<bool()>& body) {
  pid_t child = fork();
  if (child == 0) {
    // 65534 is the id of "nobody" on common systems. The group is dropped before the user, since a
    // process that has given up root can no longer change its group. Exit code 2 marks a failed
    // drop, and the parent counts it, like 1, as failure.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  // The body's changes to the process, such as environment variables or the settings store's
  // memory, stay in the child; only its file-system effects reach the parent.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST(IniFileResolve, NamesPointWhereTheyShould) {
  // The SettingsDirs fields are, in order: the executable's directory, the temporary directory,
  // the configuration directory, whether the executable's directory is writable, and the Windows
  // and system directories.
  SettingsDirs dirs{"/opt/kv/", "/var/tmp/", "/home/u/.config/kvalon/", true, "", ""};
  SettingsDirs readOnly = dirs;
  readOnly.executableDirWritable = false;
  SettingsDirs odd{"/opt/kv/", "/t/%windir%", "", false, "", ""};
  SettingsDirs win{"C:/k/", "C:/Temp/", "", true, "C:/Windows/", "C:/Windows/system32/"};
  SettingsDirs rootWin{"C:/k/", "C:/Temp/", "", true, "C:", "D:/"};

  // Plain names join the executable's directory. %tmpdir% is replaced by the temporary directory,
  // with backslashes turned to slashes and a doubled slash left as it is. Relative paths with a
  // folder and absolute paths stand alone. Markers match in lower case only, and $HOME or ~ are
  // not expanded. Empty, "." and "..", and a name with an embedded NUL (17 bytes long), give "",
  // as do %windir% and %sysdir% while their directories are empty.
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
      {"%windir%win.ini", win, "C:/Windows/win.ini"},
      {"%sysdir%\\x.ini", win, "C:/Windows/system32//x.ini"},
      {"%windir%%sysdir%a", win, "C:/Windows/C:/Windows/system32/a"},
      {"%windir%%tmpdir%", win, "C:/Windows/C:/Temp/"},
      {"%WINDIR%a", win, "C:/k/%WINDIR%a"},
      {"%windir", win, "C:/k/%windir"},
      {"%windir%a", rootWin, "C:/a"},
      {"%sysdir%a", rootWin, "D:/a"},
  };
  // With the directory read-only, plain names move to the configuration directory and other forms
  // do not; with no configuration directory as well, they give "". A marker's text inside a
  // replacement is not expanded again, markers may follow one another, an unclosed "%windir" is a
  // plain name, and a directory without a final slash, "C:", gets one.
  for (const auto& c : cases) EXPECT_EQ(ResolveSettingsPath(c.name, c.dirs), c.path) << c.name;
}

TEST(IniFileResolve, ConfigDirectoryFollowsXdgRules) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps the configuration under %APPDATA%";
#else
  // An absolute XDG_CONFIG_HOME is used with or without its final slash; a relative or empty one
  // falls back to HOME/.config, and without an absolute HOME there is no configuration directory.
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
    // Both variables are restored at the end of each pass, before the next case sets them.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(CurrentSettingsDirs().configDir, c.configDir)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
#endif
}

#ifdef _WIN32
TEST(IniFileResolve, ConfigDirectoryIsUnderAppData) {
  // APPDATA gets forward slashes and one final slash; a relative, empty or unset value gives no
  // configuration directory.
  const struct {
    const char* appData;
    const char* configDir;
  } cases[] = {
      {"C:\\Users\\u\\AppData\\Roaming", "C:/Users/u/AppData/Roaming/kvalon/"},
      {"D:\\Профиль\\", "D:/Профиль/kvalon/"},
      {"relative\\dir", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    ScopedEnv appData("APPDATA", c.appData);
    EXPECT_EQ(CurrentSettingsDirs().configDir, c.configDir) << (c.appData ? c.appData : "(unset)");
  }
}
#endif

// "%windir%" and "%sysdir%" reach the folders Windows names; elsewhere
// there are no such folders and the names are refused.
TEST(IniFileResolve, WindowsAndSystemDirectories) {
  // The recording platform is installed for the test; on other systems its temporary and
  // executable directories must stay empty.
  test::InstalledRecordingPlatform platform;
  SettingsDirs dirs = CurrentSettingsDirs();
#ifdef _WIN32
  wchar_t windows[MAX_PATH], system[MAX_PATH];
  // Both calls return the length written, and 0 means failure.
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
  EXPECT_EQ(dirs.windowsDir, CoreDirFromWide(windows));
  EXPECT_EQ(dirs.systemDir, CoreDirFromWide(system));
  EXPECT_TRUE(dirs.systemDir.ends_with("/"));
  // A real save into each, read back through the file system's own name.
  std::string name = "kvalon-test-" + std::to_string(GetCurrentProcessId()) + ".ini";
  const struct {
    const char* marker;
    const wchar_t* dir;
  } cases[] = {{"%windir%", windows}, {"%sysdir%", system}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    fs::path file = fs::path(c.dir) / name;
    // The save joins marker and name directly, while the load puts a backslash between them; both
    // reach the same file.
    EXPECT_TRUE(SaveIniValue(c.marker + name, "savt", "DATA", "6"));
    EXPECT_EQ(ReadFileBytes(file), "[savt]\r\nDATA=6\r\n");
    EXPECT_EQ(LoadIniInteger(std::string(c.marker) + "\\" + name, "savt", "DATA"), 6);
    fs::remove(file);
    // Each save leaves a lock file beside the settings file, so that is removed too.
    fs::remove(file.string() + ".lock");
  }
#else
  EXPECT_EQ(dirs.windowsDir, "");
  EXPECT_EQ(dirs.systemDir, "");
  // Each name is refused as a path, a save of it fails, a load gives 0, and nothing is created.
  for (const char* name : {"%windir%win.ini", "%sysdir%\\a.ini", "%tmpdir%%windir%"}) {
    EXPECT_EQ(SettingsPathFor(name, true), "") << name;
    EXPECT_FALSE(SaveIniValue(name, "savt", "DATA", "6")) << name;
    EXPECT_EQ(LoadIniInteger(name, "savt", "DATA"), 0) << name;
  }
  EXPECT_TRUE(DirNames(platform.tmp.path()).empty());
  EXPECT_TRUE(DirNames(platform.exe.path()).empty());
#endif
}

class IniFileTest : public test::SettingsTest {};

TEST_F(IniFileTest, PlainNamesLiveBesideTheExecutableWhateverTheCurrentDirectory) {
  // The current directory is moved elsewhere and restored right after the calls, so a plain name
  // that followed it would show up in `elsewhere`.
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
  // With and without a backslash after the marker, both saves reach one file, and the second key
  // is appended to the same section.
  EXPECT_TRUE(SaveIniValue("%tmpdir%k.ini", "s", "DATA", "1"));
  EXPECT_TRUE(SaveIniValue("%tmpdir%\\k.ini", "s", "X", "2"));
  EXPECT_EQ(ReadFileBytes(tmp / "k.ini"), "[s]\r\nDATA=1\r\nX=2\r\n");
  EXPECT_EQ(LoadIniInteger("%tmpdir%k.ini", "s", "X"), 2);
}

TEST_F(IniFileTest, ReplacementLeavesNoTemporaryFileAndKeepsPermissions) {
  WriteFileBytes(SaveFt(), "[savt]\r\nDATA=1\r\n");
#ifndef _WIN32
  // The file is set to mode 0640 before the save; the replacement must come out with the same
  // bits, and only the file and its lock may remain, with no temporary file.
  chmod(SaveFt().c_str(), 0640);
#endif
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "2"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=2\r\n");
#ifndef _WIN32
  EXPECT_EQ(fs::status(SaveFt()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
  EXPECT_EQ(DirNames(exe.path()), (std::vector<std::string>{"save.ft", "save.ft.lock"}));
}

// The one temporary name: what a killed writer left there is replaced, and
// nothing else is made beside the file.
TEST_F(IniFileTest, TheTemporaryNameIsFixedAndReused) {
  WriteFileBytes(SaveFt(), "[savt]\r\nDATA=1\r\n");
  // A leftover from a killed writer sits at the fixed name save.ft.tmp; the save reuses that name,
  // and no .tmp remains afterwards.
  WriteFileBytes(SaveFt() + ".tmp", "[savt]\r\nDATA=torn");
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "2"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=2\r\n");
  EXPECT_EQ(DirNames(exe.path()), (std::vector<std::string>{"save.ft", "save.ft.lock"}));
}

TEST_F(IniFileTest, UnchangedTextIsNotRewritten) {
  WriteFileBytes(SaveFt(), "[savt]\r\nDATA=1\r\n");
  // The id stays the same when the value already stored is saved again, and changes once a
  // different value forces a rewrite.
  SettingsFileState before = ProbeSettingsFile(SaveFt());
  ASSERT_TRUE(before.regular);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "1"));
  EXPECT_EQ(ProbeSettingsFile(SaveFt()).id, before.id);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "2"));
  EXPECT_NE(ProbeSettingsFile(SaveFt()).id, before.id) << "a rewrite is seen";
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
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // emscripten opens a FIFO blocking
      {"save.ft is a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
       [](const std::string& p) { return fs::is_fifo(p); }},
#endif
      {"file over the size limit",
       [](const std::string& p) {
         // The file is grown to one byte over SettingsFileLimit after a valid start.
         WriteFileBytes(p, "[savt]\r\nDATA=1\r\n");
         fs::resize_file(p, SettingsFileLimit + 1);
       },
       [](const std::string& p) { return fs::file_size(p) == SettingsFileLimit + 1; }},
#ifndef _WIN32  // links on Windows: ReparsePointsAreRefused
      {"dangling symbolic link",
       [](const std::string& p) { fs::create_symlink("/nonexistent/kvalon/x", p); },
       [](const std::string& p) { return fs::is_symlink(p) && !fs::exists(p); }},
#endif
  };
  // Each case builds save.ft in a fresh directory and points the executable's directory there. It
  // then expects a failed save, empty and zero loads, and the thing it made left as it was.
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
  // A name in a missing folder fails without the folder being made, and a section name holding ']'
  // is refused before any file exists.
  EXPECT_FALSE(SaveIniValue(exe / "missing/save.ft", "savt", "DATA", "5"));
  EXPECT_FALSE(fs::exists(exe / "missing"));
  EXPECT_FALSE(SaveIniValue("save.ft", "bad]name", "DATA", "5"));
  EXPECT_FALSE(fs::exists(SaveFt()));
}

TEST_F(IniFileTest, ReadOnlyPlacesDropWritesWithoutHarm) {
#ifdef _WIN32
  // Windows has the read-only attribute instead of the permission bits
  // (and folders without write access cannot be made for an administrator
  // under Wine).
  std::string frozen = exe / "frozen.ini";
  WriteFileBytes(frozen, "[savt]\r\nDATA=1\r\n");
  // With the read-only attribute set, the load still reads 1 and the save fails.
  ASSERT_TRUE(SetFileAttributesW(fs::path(frozen).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(LoadIniInteger(frozen, "savt", "DATA"), 1);
  EXPECT_FALSE(SaveIniValue(frozen, "savt", "DATA", "2"));
  EXPECT_EQ(LoadIniInteger(frozen, "savt", "DATA"), 2) << "the failed change stays pending";
  SetFileAttributesW(fs::path(frozen).c_str(), FILE_ATTRIBUTE_NORMAL);
  // After the attribute is cleared, the bytes are still the original ones; the lock file was still
  // made beside the file.
  EXPECT_EQ(ReadFileBytes(frozen), "[savt]\r\nDATA=1\r\n");
  EXPECT_EQ(DirNames(exe.path()), (std::vector<std::string>{"frozen.ini", "frozen.ini.lock"}));
#else
  // Group and others lose write access to the executable's directory. frozen.ini is mode 0444
  // inside a folder open to all, while closed/ (0555) allows no new file, so its save.ft cannot be
  // replaced.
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
    // Run as nobody: the load before the saves reads 1, both saves fail, and the later load reads
    // 2 in the same process.
    return LoadIniInteger(exe / "closed/save.ft", "savt", "DATA") == 1 &&
           !SaveIniValue(frozen, "savt", "DATA", "2") &&
           !SaveIniValue(exe / "closed/save.ft", "savt", "DATA", "2") &&
           LoadIniInteger(exe / "closed/save.ft", "savt", "DATA") == 2;
  }));
  EXPECT_EQ(ReadFileBytes(frozen), "[savt]\r\nDATA=1\r\n");
  // Neither file changed, and closed/ gained no lock or temporary file.
  EXPECT_EQ(DirNames(exe.path() / "closed"), std::vector<std::string>{"save.ft"});
#endif
}

// An installed copy: the executable's directory is read-only, so plain
// names go to the configuration directory, for writes and reads alike.
TEST_F(IniFileTest, ReadOnlyExecutableDirectoryFallsBackToTheConfigDirectory) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork and the user nobody; on Windows: UnwritableExecutableDirectory...";
#else
  ScratchDir home;
  // The home scratch directory is opened to all so nobody can create the configuration folder in
  // it; the executable's directory ends up readable and searchable but writable by no one.
  fs::permissions(home.path(), fs::perms::all);
  fs::permissions(exe.path(), fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
  fs::permissions(exe.path(), fs::perms::owner_write, fs::perm_options::remove);
  std::string xdg = home / "cfg";

  EXPECT_TRUE(RunUnprivileged([&] {
    // XDG_CONFIG_HOME is set inside the child only, so the parent's environment is untouched.
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    return SaveIniValue("save.ft", "savt", "DATA", "4") &&
           LoadIniInteger("save.ft", "savt", "DATA") == 4 &&
           SaveIniValue("save.ft", "savedate", "DATA", "1.5") &&
           LoadIniString("save.ft", "savedate", "DATA") == "1.5";
  }));
  EXPECT_EQ(ReadFileBytes(xdg + "/kvalon/save.ft"),
            "[savt]\r\nDATA=4\r\n[savedate]\r\nDATA=1.5\r\n");
  // The created kvalon folder has owner permissions only.
  EXPECT_EQ(fs::status(xdg + "/kvalon").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(DirNames(exe.path()).empty());

  // Without a home, the save is dropped and nothing is created.
  EXPECT_TRUE(RunUnprivileged([&] {
    // Without XDG_CONFIG_HOME or HOME there is no configuration directory, so the plain name has
    // nowhere to go.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    return !SaveIniValue("save.ft", "savt", "DATA", "4") &&
           LoadIniInteger("save.ft", "savt", "DATA") == 0;
  }));
  EXPECT_TRUE(DirNames(exe.path()).empty());
#endif
}

// Where the platform says no file can be made beside the executable (a
// copy under Program Files), plain names go to the configuration
// directory, which a save creates; other names stay where they point.
TEST_F(IniFileTest, UnwritableExecutableDirectoryFallsBackToTheConfigDirectory) {
  ScratchDir profile;
#ifdef _WIN32
  const char* variable = "APPDATA";
  std::string config = profile.path().string();
#else
  const char* variable = "XDG_CONFIG_HOME";
  std::string config = profile.path().string();
#endif
  // The variable the configuration directory comes from points at the scratch profile for the
  // whole test.
  ScopedEnv env(variable, config.c_str());
  fs::path fallback = profile.path() / "kvalon" / "save.ft";

  const struct {
    const char* name;
    std::function<void()> make;  // makes the executable's directory unusable
  } cases[] = {
      {"the platform finds it not writable", [&] { platform.canCreateFiles = false; }},
      {"the directory is gone", [&] { platform.executableDir = exe / "gone" + "/"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh store and no kvalon folder, so the first save must create it.
    ResetSettingsStore();
    fs::remove_all(profile.path() / "kvalon");
    std::string original = platform.executableDir;
    c.make();
    EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "4"));
    EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "1.5"));
    // A %tmpdir% name is not redirected and still lands in the temporary directory.
    EXPECT_TRUE(SaveIniValue("%tmpdir%t.ini", "s", "DATA", "1"));
    EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "1.5");
    EXPECT_EQ(ReadFileBytes(fallback), "[savt]\r\nDATA=4\r\n[savedate]\r\nDATA=1.5\r\n");
    EXPECT_EQ(ReadFileBytes(tmp / "t.ini"), "[s]\r\nDATA=1\r\n");
    EXPECT_TRUE(DirNames(exe.path()).empty());
    // Both changes are undone, so the next case starts from the normal executable's directory.
    platform.canCreateFiles.reset();
    platform.executableDir = original;
    fs::remove(tmp / "t.ini");
    fs::remove(tmp / "t.ini.lock");
  }
}

// Files no program of ours writes: reads find what they can, writes keep
// every byte they could not parse.
TEST_F(IniFileTest, HugeFilesAreReadAndKept) {
  std::string big;
  // About 100 MiB of keys (100 << 20 bytes) are written, then a last section whose value has no
  // line ending.
  big.reserve(100u << 20);
  big += "[big]\r\n";
  for (int i = 0; big.size() < (100u << 20); ++i)
    big += "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\r\n";
  big += "[savt]\nDATA=3";  // no final line ending
  WriteFileBytes(SaveFt(), big);

  EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 3);
  EXPECT_EQ(LoadIniString("save.ft", "big", "key1000"), "value number 1000");
  EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "2.5"));
  // The save adds the missing CRLF after DATA=3 and appends the new section, keeping every earlier
  // byte. Comparing inside EXPECT_TRUE means a failure does not print both 100 MiB strings.
  EXPECT_TRUE(ReadFileBytes(SaveFt()) == big + "\r\n[savedate]\r\nDATA=2.5\r\n");

  // A value of 1 MiB (1 << 20) nines, followed by an unfinished "[x", loads as its first 2047
  // nines; the save replaces that whole line and keeps the "[x" tail.
  std::string line = "[savt]\r\nDATA=" + std::string(1u << 20, '9') + "\r\n[x";
  WriteFileBytes(SaveFt(), line);
  EXPECT_EQ(LoadIniString("save.ft", "savt", "DATA"), std::string(2047, '9'));
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "1"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=1\r\n[x");
}

// Two running copies saving at once lose nothing of each other's.
TEST_F(IniFileTest, ConcurrentWritersLoseNoEntry) {
  // Each writer saves 150 keys into its own section; the process exit code reports whether every
  // save returned true.
  constexpr int keys = 150;
#ifdef _WIN32
  std::vector<std::unique_ptr<test::ChildProcess>> writers;
  for (const char* section : {"one", "two"})
    writers.push_back(std::make_unique<test::ChildProcess>(
        "Writer", std::vector<std::pair<std::string, std::string>>{
                      {"DIR", exe.dir()}, {"SECTION", section}, {"COUNT", std::to_string(keys)}}));
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->started());
    EXPECT_EQ(writer->Wait(), 0);
  }
#else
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
#endif
  // Every key of both sections must be in the final file, so neither writer's replacement dropped
  // the other's entries.
  std::string text = ReadFileBytes(SaveFt());
  for (int i = 0; i < keys; ++i) {
    EXPECT_EQ(FindIniValue(text, "one", "k" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(FindIniValue(text, "two", "k" + std::to_string(i)), std::to_string(i));
  }
}

// A writer killed at any moment leaves the old file or the new one.
TEST_F(IniFileTest, KilledWriterNeverLeavesATornFile) {
  // Each save rewrites about 2 MiB of padding before the savt section.
  std::string padding = "[pad]\r\n";
  for (int i = 0; padding.size() < (2u << 20); ++i)
    padding += "p" + std::to_string(i) + "=" + std::string(60, 'x') + "\r\n";
  WriteFileBytes(SaveFt(), padding);
  // A fixed seed, 11, gives the same kill delays on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 25; ++round) {
#ifdef _WIN32
    std::string ready = tmp / ("ready" + std::to_string(round));
    test::ChildProcess child("EndlessWriter", {{"DIR", exe.dir()}, {"SECTION", "savt"},
                                               {"READY", ready}});
    // The child makes the ready file only after its first save, so the wait ends once it is
    // writing.
    ASSERT_TRUE(child.WaitForFile(ready)) << "round " << round;
    Sleep(static_cast<DWORD>(random() % 9));
    child.Kill();
#else
    pid_t child = fork();
    if (child == 0) {
      // The child alternates between 1 and 22, two lengths, and stops only when killed.
      for (int i = 0;; ++i) SaveIniValue("save.ft", "savt", "DATA", std::to_string(i % 2 ? 1 : 22));
    }
    // The delay before the kill is 500 to 8499 microseconds.
    usleep(500 + random() % 8000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
#endif
    std::string text = ReadFileBytes(SaveFt());
    ASSERT_TRUE(text.starts_with(padding)) << "round " << round;
    std::string_view tail = std::string_view(text).substr(padding.size());
    // Only a whole file is allowed: the padding alone, from before any finished save, or the
    // padding with one complete savt section.
    EXPECT_TRUE(tail == "" || tail == "[savt]\r\nDATA=1\r\n" || tail == "[savt]\r\nDATA=22\r\n")
        << "round " << round << ": " << tail;
  }
}

#ifdef _WIN32
// Names the ANSI code page cannot hold, and names longer than MAX_PATH,
// work as any other: beside the executable and given in full.
TEST_F(IniFileTest, WideAndLongNamesWork) {
  // Two folder names of 120 Cyrillic characters each make the path longer than MAX_PATH.
  std::wstring longName = L"\\" + std::wstring(120, L'д') + L"\\" + std::wstring(120, L'л');
  const struct {
    const char* name;
    std::wstring subdir;  // under the scratch folder
  } cases[] = {
      {"folder named in Cyrillic", L"\\Квалон тест"},
      {"path longer than MAX_PATH", longName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring dir = exe.path().wstring() + c.subdir;
    ResetSettingsStore();
    std::string core = Utf8FromWide(dir);
    std::replace(core.begin(), core.end(), '\\', '/');
    // The folders are made through MakeSettingsDirs, given the UTF-8 path with forward slashes and
    // a final slash.
    MakeSettingsDirs(core + "/");
    std::wstring file = L"\\\\?\\" + dir + L"\\save.ft";  // read past the product's own names
    ASSERT_NE(GetFileAttributesW(std::wstring(L"\\\\?\\" + dir).c_str()),
              INVALID_FILE_ATTRIBUTES);
    if (c.subdir == longName) {
      EXPECT_GT(file.size(), 260u + 4u);
    }

    platform.executableDir = Utf8FromWide(dir) + "/";
    EXPECT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "1.5"));
    // "." and a doubled separator, which "\\?\" would pass on as they stand.
    EXPECT_TRUE(SaveIniValue(Utf8FromWide(dir) + "\\.\\/other.ini", "savt", "DATA", "2"));
    // The store is reset so both loads go back to the files, as a fresh start would.
    ResetSettingsStore();
    EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "1.5");
    EXPECT_EQ(LoadIniInteger(Utf8FromWide(dir) + "/other.ini", "savt", "DATA"), 2);

    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    char bytes[64];
    DWORD got = 0;
    ReadFile(handle, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(handle);
    EXPECT_EQ(std::string(bytes, got), "[savedate]\r\nDATA=1.5\r\n");
    platform.executableDir = exe.dir();
  }
}

// A symbolic link or a junction as the file is neither read nor written,
// and what it points to keeps every byte.
TEST_F(IniFileTest, ReparsePointsAreRefused) {
  std::wstring dir = exe.path().wstring();
  WriteFileBytes(exe / "target.ini", "[savt]\r\nDATA=7\r\n");
  fs::create_directory(exe / "folder");
  const struct {
    const char* name;
    const wchar_t* target;
    DWORD flags;
  } cases[] = {
      {"symbolic link to a file", L"target.ini", 0},
      {"dangling symbolic link", L"nowhere.ini", 0},
      {"directory link", L"folder", SYMBOLIC_LINK_FLAG_DIRECTORY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsStore();
    std::wstring link = dir + L"\\save.ft";
    // The unprivileged-create flag lets the link be made without elevated rights where the system
    // allows it.
    CreateSymbolicLinkW(link.c_str(), c.target,
                        c.flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    DWORD attributes = GetFileAttributesW(link.c_str());
    // A link that did not come out as a reparse point skips the test.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      GTEST_SKIP() << "this system makes no symbolic links (Wine's CreateSymbolicLinkW does "
                      "nothing)";
    // The listing is taken before the load and save, so anything they create beside the link shows
    // up.
    std::vector<std::string> before = DirNames(exe.path());
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 0);
    EXPECT_FALSE(SaveIniValue("save.ft", "savt", "DATA", "3"));
    EXPECT_EQ(DirNames(exe.path()), before);
    EXPECT_EQ(ReadFileBytes(exe / "target.ini"), "[savt]\r\nDATA=7\r\n");
    EXPECT_TRUE(DirNames(exe.path() / "folder").empty());
    // A directory link is removed as a directory, and a file link as a file.
    if (c.flags & SYMBOLIC_LINK_FLAG_DIRECTORY) RemoveDirectoryW(link.c_str());
    else DeleteFileW(link.c_str());
  }
}
#endif

TEST_F(IniFileTest, OverrideNamesTheFileOrTurnsFilesOff) {
  std::string chosen = tmp / "chosen.ini";
  // With a path override, plain and %tmpdir% names alike go to chosen.ini, and nothing appears
  // beside the executable.
  SetSettingsOverride(chosen, false);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "7"));
  EXPECT_TRUE(SaveIniValue("%tmpdir%other.ini", "savedate", "DATA", "x"));
  EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 7);
  EXPECT_EQ(ReadFileBytes(chosen), "[savt]\r\nDATA=7\r\n[savedate]\r\nDATA=x\r\n");
  EXPECT_TRUE(DirNames(exe.path()).empty());

  // With no path and files turned off, saves fail and loads read nothing, even from a file named
  // in full.
  SetSettingsOverride(std::nullopt, true);
  EXPECT_FALSE(SaveIniValue("save.ft", "savt", "DATA", "8"));
  EXPECT_EQ(LoadIniInteger(chosen, "savt", "DATA"), 0) << "no file is read";
  EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "");
  EXPECT_TRUE(DirNames(exe.path()).empty());

  // Clearing both restores normal resolution, and chosen.ini still holds the 7 saved through it.
  SetSettingsOverride(std::nullopt, false);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "9"));
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=9\r\n");
  EXPECT_EQ(LoadIniInteger(chosen, "savt", "DATA"), 7);
}

}  // namespace
}  // namespace kv
