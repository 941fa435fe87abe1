// The settings store under faults and beside other copies of the program:
// files it must not use, a full disk, a held lock, echoes of a restore,
// writers killed or running at once, and the writer behind the saves.
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"
#include "support/SettingsTest.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::DirNames;
using test::ReadFileBytes;
using test::ScratchDir;
using test::WriteFileBytes;

#ifdef _WIN32
// A child process that holds the LockFileEx lock of `lockPath` until it is
// killed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& lockPath)
      : ready_(lockPath + ".ready"),
        child_("HoldLock", {{"LOCK", lockPath}, {"READY", ready_}}) {
    held_ = child_.WaitForFile(ready_);
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    child_.Kill();
    std::error_code ignored;
    fs::remove(ready_, ignored);
  }

 private:
  std::string ready_;
  test::ChildProcess child_;
  bool held_ = false;
};
#else
// A child process that holds the flock of `lockPath` until it is killed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& lockPath) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    child_ = fork();
    if (child_ == 0) {
      int fd = open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      (void)!write(ready[1], "x", 1);
      for (;;) pause();
    }
    char byte;
    close(ready[1]);
    held_ = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};
#endif

bool Mentions(const std::string& report, std::string_view utf8) {
  return Cp1251ToUtf8(report).find(utf8) != std::string::npos;
}

class StoreTest : public test::SettingsTest {
 protected:
  // Both ways of writing: on the saving thread, and behind it.
  void ForEachWay(const std::function<void(bool behind)>& body) {
    for (bool behind : {false, true}) {
      SCOPED_TRACE(behind ? "written behind" : "written at once");
      ResetSettingsStore();
      platform.notSaved.clear();
      SetSettingsWriteBehind(behind);
      body(behind);
      ResetSettingsStore();
    }
  }
};

// A link, a directory, a FIFO as "save.ft": loads give the defaults, saves
// write nothing anywhere (the link's target keeps every byte, nothing is
// made beside it), and the user hears of it once.
TEST_F(StoreTest, UnusableFilesAreNeitherReadNorWrittenAndAreReportedOnce) {
  const struct {
    const char* name;
    std::function<void(const ScratchDir& dir)> make;
    const char* reason;  // UTF-8
  } cases[] = {
#ifndef _WIN32  // links on Windows: IniFileTest.ReparsePointsAreRefused
      {"symbolic link to a file",
       [](const ScratchDir& dir) {
         fs::create_directory(dir / "real");
         WriteFileBytes(dir / "real/target", "[savt]\nDATA=7\n");
         fs::create_symlink(dir / "real/target", dir / "save.ft");
       },
       "символическая ссылка"},
      {"dangling symbolic link",
       [](const ScratchDir& dir) { fs::create_symlink(dir / "nowhere", dir / "save.ft"); },
       "символическая ссылка"},
#endif
      {"directory",
       [](const ScratchDir& dir) { fs::create_directory(dir / "save.ft"); },
       "не обычный файл"},
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // emscripten opens a FIFO blocking
      {"FIFO", [](const ScratchDir& dir) { mkfifo((dir / "save.ft").c_str(), 0600); },
       "не обычный файл"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForEachWay([&](bool) {
      ScratchDir dir;
      platform.executableDir = dir.dir();
      c.make(dir);
      std::vector<std::string> before = DirNames(dir.path());
      std::string target = fs::exists(dir / "real/target") ? ReadFileBytes(dir / "real/target") : "";

      EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 0);
      SaveIniValue("save.ft", "savt", "DATA", "3");
      SaveIniValue("save.ft", "savedate", "DATA", "2.5");
      EXPECT_FALSE(WaitForSettingsWrites());
      EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 0);
      ASSERT_EQ(platform.notSaved.size(), 1u);
      // On Windows the path as Windows writes it: "C:\\...\\save.ft".
      EXPECT_TRUE(Mentions(platform.notSaved[0], "Не удалось сохранить настройки в " +
                                                     ShownSettingsPath(dir.dir() + "save.ft") + ": "));
      EXPECT_TRUE(Mentions(platform.notSaved[0], c.reason)) << platform.notSaved[0];
      EXPECT_FALSE(FinishSettingsWrites());

      EXPECT_EQ(DirNames(dir.path()), before);
      if (!target.empty()) {
        EXPECT_EQ(ReadFileBytes(dir / "real/target"), target);
      }
      ASSERT_EQ(platform.notSaved.size(), 2u) << "the loss at exit is told once more";
      EXPECT_TRUE(Mentions(platform.notSaved[1], "Последние изменения не сохранены в " +
                                                     ShownSettingsPath(dir.dir() + "save.ft") + ": "));
      EXPECT_TRUE(Mentions(platform.notSaved[1], c.reason)) << platform.notSaved[1];
    });
  }
}

// Behind the saves, the writer wakes the front end, which tells the
// failure on its own thread.
std::atomic<int> wakes{0};

TEST_F(StoreTest, WriterWakesTheFrontEndToTellAFailure) {
  fs::create_directory(SaveFt());
  SetSettingsReportWaker([] { ++wakes; });
  SetSettingsWriteBehind(true);
  SaveIniValue("save.ft", "savt", "DATA", "1");
  SaveIniValue("save.ft", "savt", "DATA", "2");
  EXPECT_FALSE(WaitForSettingsWrites());
  SetSettingsReportWaker(nullptr);
  // The writer may try (and fail) once per save, waking the front end each
  // time; the failure is still told once.
  EXPECT_GE(wakes.load(), 1);
  EXPECT_EQ(platform.notSaved.size(), 1u);
}

// A file that cannot be written is reported; the change stays pending and
// is written with the next save once the fault is gone; a later failure is
// reported again.
TEST_F(StoreTest, HeldLockDelaysNothingAndLosesNothing) {
  ForEachWay([&](bool behind) {
    std::filesystem::remove(SaveFt());
    LockHolder holder(SaveFt() + ".lock");
    ASSERT_TRUE(holder.held());
    SaveIniValue("save.ft", "savt", "DATA", "1");
    SaveIniValue("save.ft", "savedate", "DATA", "12");
    EXPECT_FALSE(WaitForSettingsWrites());
    EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), "12") << "the process sees its saves";
    EXPECT_FALSE(fs::exists(SaveFt()));
    ASSERT_EQ(platform.notSaved.size(), 1u);
    EXPECT_TRUE(Mentions(platform.notSaved[0], "занят")) << platform.notSaved[0];

    holder.Release();
    EXPECT_EQ(SaveIniValue("save.ft", "savedate", "DATA", "123"), true);
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=1\r\n[savedate]\r\nDATA=123\r\n");
    EXPECT_EQ(platform.notSaved.size(), 1u) << "no report while it works";

    LockHolder again(SaveFt() + ".lock");
    SaveIniValue("save.ft", "savt", "DATA", "2");
    EXPECT_FALSE(WaitForSettingsWrites());
    EXPECT_EQ(platform.notSaved.size(), 2u) << "a new failure after a success";
    again.Release();
    EXPECT_TRUE(FinishSettingsWrites()) << "the last try at exit";
    EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=2\r\n[savedate]\r\nDATA=123\r\n");
    (void)behind;
  });
}

// Once everything that was pending when a failure was told has been
// written, the front end hears so once (its notice may go); a write of
// another file while the told change is still pending is not that.
TEST_F(StoreTest, TheFrontEndHearsWhenEverythingToldUnsavedIsWritten) {
  ForEachWay([&](bool) {
    std::filesystem::remove(SaveFt());
    platform.savedAgain = 0;
    LockHolder holder(SaveFt() + ".lock");
    ASSERT_TRUE(holder.held());
    SaveIniValue("save.ft", "savedate", "DATA", "5");
    EXPECT_FALSE(WaitForSettingsWrites());
    ASSERT_EQ(platform.notSaved.size(), 1u);
    SaveIniValue("other.ft", "savedate", "DATA", "6");
    EXPECT_FALSE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(platform.executableDir + "other.ft"), "[savedate]\r\nDATA=6\r\n");
    EXPECT_EQ(platform.savedAgain, 0) << "save.ft's change is still pending";

    holder.Release();
    SaveIniValue("save.ft", "savt", "DATA", "1");
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=5\r\n[savt]\r\nDATA=1\r\n");
    EXPECT_EQ(platform.savedAgain, 1);
    SaveIniValue("save.ft", "savt", "DATA", "2");
    EXPECT_TRUE(WaitForSettingsWrites());
    EXPECT_EQ(platform.savedAgain, 1) << "once: nothing was told since";
    EXPECT_EQ(platform.notSaved.size(), 1u);
  });
}

// A full disk: nothing torn, no temporary file left, the change written
// once there is room again. Needs root to mount a small tmpfs.
TEST_F(StoreTest, FullDiskKeepsTheOldFile) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs a small tmpfs mounted";
#else
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  ScratchDir disk;
  ASSERT_EQ(mount("tmpfs", disk.path().c_str(), "tmpfs", 0, "size=64k"), 0) << errno;
  platform.executableDir = disk.dir();
  std::string old = "[pad]\r\nP=" + std::string(20000, 'x') + "\r\n[savt]\r\nDATA=1\r\n";
  WriteFileBytes(disk / "save.ft", old);
  // Fill what is left, so the new copy cannot be written.
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {}
  }
  ForEachWay([&](bool) {
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 1);
    SaveIniValue("save.ft", "savt", "DATA", "2");
    EXPECT_FALSE(WaitForSettingsWrites());
    EXPECT_EQ(ReadFileBytes(disk / "save.ft"), old);
    EXPECT_EQ(DirNames(disk.path()),
              (std::vector<std::string>{"filler", "save.ft", "save.ft.lock"}));
    ASSERT_EQ(platform.notSaved.size(), 1u);
    EXPECT_TRUE(Mentions(platform.notSaved[0], "нет места")) << platform.notSaved[0];
  });
  fs::resize_file(disk / "filler", 0);
  ForEachWay([&](bool) {
    SaveIniValue("save.ft", "savt", "DATA", "3");
    EXPECT_TRUE(FinishSettingsWrites());
    EXPECT_NE(ReadFileBytes(disk / "save.ft").find("[savt]\r\nDATA=3\r\n"), std::string::npos);
    EXPECT_TRUE(platform.notSaved.empty());
  });
  ResetSettingsStore();
  EXPECT_EQ(umount(disk.path().c_str()), 0);
#endif
}

// A restore writes back what it loaded: when another copy has written a
// newer value meanwhile, that value stays; a value the user changes is
// written whatever the file holds.
TEST_F(StoreTest, EchoOfALoadNeverRevertsANewerValue) {
  const struct {
    const char* name;
    const char* file;   // before the load
    const char* other;  // written by another copy after the load
    const char* saved;  // then saved by this process
    const char* after;
  } cases[] = {
      {"restore echo over a newer value", "[savt]\r\nDATA=0\r\n", "[savt]\r\nDATA=5\r\n", "0",
       "[savt]\r\nDATA=5\r\n"},
      {"echo of a missing key over a new one", "", "[savt]\r\nDATA=5\r\n", "0",
       "[savt]\r\nDATA=5\r\n"},
      {"echo of an unchanged file is written as before", "[savt]\r\nDATA= 0\r\n",
       "[savt]\r\nDATA= 0\r\n", "0", "[savt]\r\nDATA=0\r\n"},
      {"echo of a missing key into a file still without it", "", "[x]\r\n", "0",
       "[x]\r\n[savt]\r\nDATA=0\r\n"},
      {"a change is written over a newer value", "[savt]\r\nDATA=0\r\n", "[savt]\r\nDATA=5\r\n",
       "3", "[savt]\r\nDATA=3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForEachWay([&](bool) {
      WriteFileBytes(SaveFt(), c.file);
      EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 0);
      WriteFileBytes(SaveFt(), c.other);
      SaveIniValue("save.ft", "savt", "DATA", c.saved);
      EXPECT_TRUE(WaitForSettingsWrites());
      EXPECT_EQ(ReadFileBytes(SaveFt()), c.after);
    });
  }
}

// A write that failed is tried again by the writer on its own: once the
// lock is free, the value reaches the file with no further save.
TEST_F(StoreTest, FailedWriteIsRetriedByItself) {
  SetSettingsWriteBehind(true);
  LockHolder holder(SaveFt() + ".lock");
  ASSERT_TRUE(holder.held());
  SaveIniValue("save.ft", "savedate", "DATA", "7");
  EXPECT_FALSE(WaitForSettingsWrites());
  holder.Release();
  std::string bytes;
  for (int i = 0; i < 200 && bytes.empty(); ++i) {  // the pauses grow to 5 s at most
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bytes = ReadFileBytes(SaveFt());
  }
  EXPECT_EQ(bytes, "[savedate]\r\nDATA=7\r\n");
  EXPECT_EQ(platform.notSaved.size(), 1u) << "the failure was told once, the success not";
}

// A pending value replaces the file's value only when that is the value
// the file held when the user made the change: a value another program
// wrote later wins; one it wrote before is replaced.
TEST_F(StoreTest, PendingValueNeverReplacesALaterValueOfAnother) {
  const struct {
    const char* name;
    bool otherFirst;  // the other program writes before the user types
    const char* after;
  } cases[] = {
      {"another program writes after the user typed", false, "[savedate]\r\nDATA=222\r\n"},
      {"another program writes before the user typed", true, "[savedate]\r\nDATA=111\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsStore();
    SetSettingsWriteBehind(true);
    SaveIniValue("save.ft", "savedate", "DATA", "5");
    ASSERT_TRUE(WaitForSettingsWrites());
    LockHolder holder(SaveFt() + ".lock");
    ASSERT_TRUE(holder.held());
    if (c.otherFirst) WriteFileBytes(SaveFt(), "[savedate]\r\nDATA=222\r\n");
    SaveIniValue("save.ft", "savedate", "DATA", "111");
    EXPECT_FALSE(WaitForSettingsWrites());
    if (!c.otherFirst) WriteFileBytes(SaveFt(), "[savedate]\r\nDATA=222\r\n");
    holder.Release();
    EXPECT_TRUE(FinishSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), c.after);
  }
}

// At exit the lock is waited for afresh, however long the writes waited
// before; when it stays held, the loss is told once, naming the file.
TEST_F(StoreTest, ExitWaitsForTheLockThenTellsTheLossOnce) {
  SetSettingsWriteBehind(true);
  auto holder = std::make_unique<LockHolder>(SaveFt() + ".lock");
  ASSERT_TRUE(holder->held());
  SaveIniValue("save.ft", "savt", "DATA", "1");
  EXPECT_FALSE(WaitForSettingsWrites());  // the wait of the running program is spent
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    holder->Release();
  });
  EXPECT_TRUE(FinishSettingsWrites());
  release.join();
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savt]\r\nDATA=1\r\n");
  ASSERT_EQ(platform.notSaved.size(), 1u);

  SetSettingsWriteBehind(true);
  LockHolder again(SaveFt() + ".lock");
  SaveIniValue("save.ft", "savt", "DATA", "2");
  EXPECT_FALSE(WaitForSettingsWrites());
  EXPECT_FALSE(FinishSettingsWrites());
  ASSERT_EQ(platform.notSaved.size(), 3u) << "the failure, then the loss at exit";
  EXPECT_TRUE(Mentions(platform.notSaved[2], "Последние изменения не сохранены в " +
                                                 ShownSettingsPath(SaveFt()) + ": файл занят"))
      << platform.notSaved[2];
}

// The program is told to end while a write waits for the lock and the lock
// comes free only after that write has given up: the last try waits for
// the lock afresh and writes the value, and nothing is told.
TEST_F(StoreTest, ExitDuringALockWaitTriesAfreshAndLosesNothing) {
  SetSettingsWriteBehind(true);
  auto holder = std::make_unique<LockHolder>(SaveFt() + ".lock");
  ASSERT_TRUE(holder->held());
  SaveIniValue("save.ft", "savedate", "DATA", "447,25");  // the writer starts waiting
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::thread release([&] {  // 1.7 s after the exit: after the running write gave up
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    holder->Release();
  });
  EXPECT_TRUE(FinishSettingsWrites());
  release.join();
  EXPECT_EQ(ReadFileBytes(SaveFt()), "[savedate]\r\nDATA=447,25\r\n");
  EXPECT_TRUE(platform.notSaved.empty()) << Cp1251ToUtf8(platform.notSaved[0]);
}

// A failure the writer met but the front end has not told yet when the
// program ends (the loop ended before it came to it) is not told as well
// as the loss at exit: the user hears once.
std::atomic<int> untold{0};

TEST_F(StoreTest, AtExitAFailureNotToldYetIsToldOnceWithTheLoss) {
  SetSettingsWriteBehind(true);
  LockHolder holder(SaveFt() + ".lock");
  ASSERT_TRUE(holder.held());
  SetSettingsReportWaker([] { ++untold; });  // and never told
  SaveIniValue("save.ft", "savedate", "DATA", "9");
  for (int i = 0; i < 300 && untold.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_GE(untold.load(), 1) << "the writer met the failure";
  SetSettingsReportWaker(nullptr);
  EXPECT_FALSE(FinishSettingsWrites());
  ASSERT_EQ(platform.notSaved.size(), 1u);
  EXPECT_TRUE(Mentions(platform.notSaved[0], "Последние изменения не сохранены в "))
      << platform.notSaved[0];
}

#ifndef _WIN32
// Writers that take the lock in turn, each rewriting the file, are a queue,
// not a holder that keeps the lock: a save waits its turn longer than the
// bound and is written, with nothing told.
TEST_F(StoreTest, AQueueOfWritersIsNoFailure) {
  WriteFileBytes(SaveFt(), "[q]\r\nN=0\r\n");
  std::vector<pid_t> writers;
  for (int w = 0; w < 3; ++w) {
    pid_t child = fork();
    if (child == 0) {
      auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
      for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
        int fd = open((SaveFt() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        flock(fd, LOCK_EX);
        std::string temporary = SaveFt() + ".w" + std::to_string(w);
        std::string now = ReadFileBytes(SaveFt());  // keeping what others wrote
        size_t others = now.find("[savt]");
        WriteFileBytes(temporary, "[q]\r\nN=" + std::to_string(w * 100000 + n) + "\r\n" +
                                      (others == std::string::npos ? "" : now.substr(others)));
        rename(temporary.c_str(), SaveFt().c_str());
        usleep(40000);
        close(fd);
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  usleep(100000);
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "9"));
  for (pid_t child : writers) waitpid(child, nullptr, 0);
  EXPECT_NE(ReadFileBytes(SaveFt()).find("[savt]\r\nDATA=9\r\n"), std::string::npos);
  EXPECT_TRUE(platform.notSaved.empty()) << platform.notSaved[0];
}

// A write refused because of the lock file or the temporary file names that
// file and what is wrong with it; in a folder shared by several users, a
// file left there by another user is named as such.
TEST_F(StoreTest, RefusalsNameTheFileInTheWay) {
  const struct {
    const char* name;
    std::function<void(const ScratchDir& dir)> make;
    bool unprivileged;    // saved as another user than the files' owner
    const char* culprit;  // the file named
    const char* reason;   // UTF-8
  } cases[] = {
      {"temporary file is a directory",
       [](const ScratchDir& dir) { fs::create_directory(dir / "save.ft.tmp"); }, false,
       "save.ft.tmp", "это не обычный файл"},
      {"lock file is a symbolic link",
       [](const ScratchDir& dir) { fs::create_symlink(dir / "elsewhere", dir / "save.ft.lock"); },
       false, "save.ft.lock", "это символическая ссылка"},
      {"lock file is a directory",
       [](const ScratchDir& dir) { fs::create_directory(dir / "save.ft.lock"); }, false,
       "save.ft.lock", "это не обычный файл"},
      {"another user's temporary file in a shared folder",
       [](const ScratchDir& dir) {
         WriteFileBytes(dir / "save.ft.tmp", "");
         chmod((dir / "save.ft.tmp").c_str(), 0644);
       },
       true, "save.ft.tmp", "файл оставлен другим пользователем в общей папке"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsStore();
    platform.notSaved.clear();
    ScratchDir dir;
    platform.executableDir = dir.dir();
    c.make(dir);
    std::string expected = "Не удалось сохранить настройки в " + dir.dir() + "save.ft: мешает файл " +
                           dir.dir() + c.culprit + ": " + c.reason;
    auto saveAndCheck = [&] {
      bool saved = SaveIniValue("save.ft", "savt", "DATA", "1") &&
                   SaveIniValue("save.ft", "savt", "DATA", "2");
      return !saved && platform.notSaved.size() == 1 && Mentions(platform.notSaved[0], expected);
    };
    if (!c.unprivileged) {
      EXPECT_TRUE(saveAndCheck()) << (platform.notSaved.empty() ? "" : platform.notSaved[0]);
      continue;
    }
    if (geteuid() != 0) continue;  // needs a second user
    chmod(dir.path().c_str(), 01777);
    pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      bool ok = saveAndCheck();
      if (!ok) fprintf(stderr, "%s\n", platform.notSaved.empty() ? "(nothing told)" : Cp1251ToUtf8(platform.notSaved[0]).c_str());
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}
#endif

#ifndef _WIN32
// Runs `body` as another copy of the program (a child process with a store
// of its own), which finishes its writes and ends; true when it wrote all.
bool AsAnotherCopy(const std::function<void()>& body) {
  pid_t child = fork();
  if (child == 0) {
    ResetSettingsStore();
    body();
    _exit(FinishSettingsWrites() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `check` as the user nobody, in a child; true when it held.
bool AsNobody(const std::function<bool()>& check) {
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The window typed 222 over 111 while the lock was held; then another copy
// wrote: the value the other copy wrote last is newer than the window's,
// also when it is the very value the file held when the window typed (A,
// B, A), while a write of another key alone leaves the window's value to
// be written.
TEST_F(StoreTest, AnotherCopysLaterWriteWinsEvenWithTheOldValue) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> other;  // section, value
    const char* after;
  } cases[] = {
      {"333, then 111 again", {{"savedate", "333"}, {"savedate", "111"}},
       "[savedate]\r\nDATA=111\r\n"},
      {"another key only", {{"savt", "4"}}, "[savedate]\r\nDATA=222\r\n[savt]\r\nDATA=4\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsStore();
    std::filesystem::remove(SaveFt());
    ASSERT_TRUE(SaveIniValue("save.ft", "savedate", "DATA", "111"));
    {
      LockHolder holder(SaveFt() + ".lock");
      ASSERT_TRUE(holder.held());
      EXPECT_FALSE(SaveIniValue("save.ft", "savedate", "DATA", "222"));
    }
    EXPECT_TRUE(AsAnotherCopy([&] {
      for (const auto& [section, value] : c.other) SaveIniValue("save.ft", section, "DATA", value);
    }));
    EXPECT_TRUE(FinishSettingsWrites());
    EXPECT_EQ(ReadFileBytes(SaveFt()), c.after);
  }
}

// Two windows on one tab: one types a value with its unit, the other picks
// another unit and leaves its field as it was. Whichever wrote last, the
// next start finds that window's unit and value together.
TEST_F(StoreTest, AScreensUnitAndValueComeBackAsThePairOfTheLastWriter) {
  JoinedIniKeys record("save.ft", "savt", "DATA", "savedate", "DATA");
  auto typesWithBar = [] {  // window A: 111 with бар
    LoadIniInteger("save.ft", "savt", "DATA");
    LoadIniString("save.ft", "savedate", "DATA");
    SaveIniValue("save.ft", "savt", "DATA", "0");
    SaveIniValue("save.ft", "savedate", "DATA", "111");
  };
  auto picksKpa = [] {  // window B: кПа, the field left empty
    SaveIniValue("save.ft", "savt", "DATA", "4");
  };
  const struct {
    const char* name;
    bool typingWindowLast;
    int unit;
    const char* value;
  } cases[] = {
      {"the unit picked last", false, 4, ""},
      {"the value typed last", true, 0, "111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsStore();
    std::filesystem::remove(SaveFt());
    // This process is the window that writes last; both started before
    // either wrote.
    if (c.typingWindowLast) {
      LoadIniInteger("save.ft", "savt", "DATA");
      LoadIniString("save.ft", "savedate", "DATA");
      ASSERT_TRUE(AsAnotherCopy([&] {
        LoadIniInteger("save.ft", "savt", "DATA");
        LoadIniString("save.ft", "savedate", "DATA");
        picksKpa();
      }));
      SaveIniValue("save.ft", "savt", "DATA", "0");
      SaveIniValue("save.ft", "savedate", "DATA", "111");
    } else {
      LoadIniInteger("save.ft", "savt", "DATA");
      LoadIniString("save.ft", "savedate", "DATA");
      ASSERT_TRUE(AsAnotherCopy(typesWithBar));
      picksKpa();
    }
    EXPECT_TRUE(FinishSettingsWrites());
    ResetSettingsStore();  // the next start
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), c.unit) << ReadFileBytes(SaveFt());
    EXPECT_EQ(LoadIniString("save.ft", "savedate", "DATA"), c.value) << ReadFileBytes(SaveFt());
  }
}

// A folder that takes no files, or is missing and cannot be made, is named
// with the reason, not the lock file that is not there; nothing is told
// while only a restore's echo is at stake, and once the user's change is.
TEST_F(StoreTest, AFolderThatTakesNoFilesIsNamedAtTheFirstChange) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  const struct {
    const char* name;
    bool missing;     // else there, root's, mode 0755
    const char* end;  // UTF-8, after "<folder>"
  } cases[] = {
      {"a folder without write permission", false, ""},
      {"a missing folder that cannot be made", true, ", и создать её не удаётся: нет прав на запись"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Plain names go to $XDG_CONFIG_HOME/kvalon/, which nobody may not write.
    ScratchDir config;
    chmod(config.path().c_str(), 0755);
    std::string folder = config.dir() + "kvalon";
    if (!c.missing) fs::create_directory(folder);
    platform.canCreateFiles = false;
    setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
    std::string expected = "Не удалось сохранить настройки в " + folder + "/save.ft: " +
                           (c.missing ? "нет папки " + folder + c.end
                                      : "нет прав на запись в папку " + folder);
    EXPECT_TRUE(AsNobody([&] {
      ResetSettingsStore();
      platform.notSaved.clear();
      // The start: the restore writes back what it loaded.
      LoadIniInteger("save.ft", "savt", "DATA");
      SaveIniValue("save.ft", "savt", "DATA", "0");
      bool quietAtStart = platform.notSaved.empty();
      SaveIniValue("save.ft", "savt", "DATA", "3");  // the user's change
      bool told = platform.notSaved.size() == 1 && Mentions(platform.notSaved[0], expected);
      if (!quietAtStart || !told)
        for (const std::string& report : platform.notSaved)
          fprintf(stderr, "%s\n", Cp1251ToUtf8(report).c_str());
      return quietAtStart && told;
    }));
    unsetenv("XDG_CONFIG_HOME");
    platform.canCreateFiles.reset();
  }
}

// A lock file left by another user, mode 0644, in a folder with or without
// the sticky bit: it is opened to read only, which locks as well, and the
// saves are written (the versions, which cannot be kept there, stand
// in the way of none).
TEST_F(StoreTest, AnotherUsersLockFileStillLocks) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  for (mode_t folderMode : {0777, 01777}) {
    SCOPED_TRACE(folderMode == 0777 ? "no sticky bit" : "sticky bit");
    ScratchDir dir;
    chmod(dir.path().c_str(), folderMode);
    platform.executableDir = dir.dir();
    WriteFileBytes(dir / "save.ft.lock", "");
    chmod((dir / "save.ft.lock").c_str(), 0644);
    EXPECT_TRUE(AsNobody([&] {
      ResetSettingsStore();
      platform.notSaved.clear();
      bool saved = SaveIniValue("save.ft", "savt", "DATA", "1") &&
                   SaveIniValue("save.ft", "savt", "DATA", "2");
      for (const std::string& report : platform.notSaved)
        fprintf(stderr, "%s\n", Cp1251ToUtf8(report).c_str());
      return saved && platform.notSaved.empty();
    }));
    EXPECT_EQ(ReadFileBytes(dir / "save.ft"), "[savt]\r\nDATA=2\r\n");
  }
}
#endif

// Loads find each key where a reading of the whole text finds it: the first
// section of a name only, names without regard to case or blanks, a broken
// header ending its section, keys before any section belonging to none.
TEST_F(StoreTest, LoadsFindWhatTheWholeTextHolds) {
  const std::string text =
      "K=orphan\r\n[ Savt ]\r\nDATA=1\r\n[other]\r\nDATA=2\r\n[savt]\r\nDATA=3\r\n"
      "[broken\r\nX=4\r\n[\tpad\t]\r\nk=5\r\n[]\r\nE=6\r\n[last]\r\nDATA=7";
  WriteFileBytes(SaveFt(), text);
  const std::pair<const char*, const char*> lookups[] = {
      {"savt", "DATA"}, {"SAVT", "data"}, {" savt\t", "DATA"}, {"other", "DATA"},
      {"other", "X"},   {"broken", "X"},  {"pad", "K"},        {"", "E"},
      {"last", "DATA"}, {"missing", "DATA"}, {"", "K"},
  };
  for (const auto& [section, key] : lookups) {
    SCOPED_TRACE(std::string(section) + "/" + key);
    EXPECT_EQ(LoadIniString("save.ft", section, key), ReadIniString(text, section, key));
  }
}

// Written behind or at once, the file gets the same bytes, and it is read
// only once however often the program loads.
TEST_F(StoreTest, WritingBehindKeepsTheBytesAndReadsOnce) {
  std::string bytes[2];
  ForEachWay([&](bool behind) {
    WriteFileBytes(SaveFt(), "; mine\n[savedate]\nDATA=1\n[other]\nK=v\n");
    uint64_t reads = SettingsFileReads();
    for (int i = 0; i < 20; ++i) {
      LoadIniInteger("save.ft", "savt", "DATA");
      LoadIniString("save.ft", "savedate", "DATA");
    }
    EXPECT_EQ(SettingsFileReads() - reads, 1u);
    SaveIniValue("save.ft", "savt", "DATA", "0");
    for (int i = 0; i < 50; ++i) SaveIniValue("save.ft", "savedate", "DATA", std::to_string(i));
    SaveIniValue("save.ft", "SAVT", "data", "4");
    SaveIniValue("save.ft", "new", "DATA", "x");
    EXPECT_EQ(LoadIniInteger("save.ft", "savt", "DATA"), 4);
    EXPECT_TRUE(WaitForSettingsWrites());
    bytes[behind] = ReadFileBytes(SaveFt());
  });
  EXPECT_EQ(bytes[0], "; mine\n[savedate]\nDATA=49\n[other]\nK=v\n[savt]\r\nDATA=4\r\n"
                      "[new]\r\nDATA=x\r\n");
  EXPECT_EQ(bytes[1], bytes[0]);
}

// Writers killed at any moment leave the old file or the new one, and at
// most the one temporary file, which the next write takes away.
TEST_F(StoreTest, KilledWritersLeaveAtMostOneStrayFile) {
  std::string padding = "[pad]\r\n";
  for (int i = 0; padding.size() < (1u << 20); ++i)
    padding += "p" + std::to_string(i) + "=" + std::string(60, 'x') + "\r\n";
  WriteFileBytes(SaveFt(), padding);
  for (int round = 0; round < 20; ++round) {
#ifdef _WIN32
    std::string ready = tmp / ("ready" + std::to_string(round));
    test::ChildProcess child("EndlessWriter", {{"DIR", exe.dir()}, {"SECTION", "savt"},
                                               {"READY", ready}});
    ASSERT_TRUE(child.WaitForFile(ready)) << "round " << round;
    Sleep(static_cast<DWORD>(round % 7));
    child.Kill();
#else
    pid_t child = fork();
    if (child == 0) {
      for (int i = 0;; ++i) SaveIniValue("save.ft", "savt", "DATA", std::to_string(i));
    }
    usleep(2000 + 700 * round);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
#endif
    std::vector<std::string> names = DirNames(exe.path());
    std::erase(names, "save.ft.tmp");
    std::erase(names, "save.ft.lock");  // made by the first write
    ASSERT_EQ(names, std::vector<std::string>{"save.ft"}) << "round " << round;
    ASSERT_TRUE(ReadFileBytes(SaveFt()).starts_with(padding)) << "round " << round;
  }
  ResetSettingsStore();
  EXPECT_TRUE(SaveIniValue("save.ft", "savt", "DATA", "last"));
  EXPECT_EQ(DirNames(exe.path()), (std::vector<std::string>{"save.ft", "save.ft.lock"}));
}

// Two copies changing their values while a third starts again and again,
// restoring (loading and saving back) the same keys: no update is lost.
TEST_F(StoreTest, TwoCopiesAndARestoringThirdLoseNoUpdate) {
  constexpr int changes = 60;
#ifdef _WIN32
  std::vector<std::unique_ptr<test::ChildProcess>> children;
  for (const char* section : {"savt", "savt1"})
    children.push_back(std::make_unique<test::ChildProcess>(
        "Changer", std::vector<std::pair<std::string, std::string>>{
                       {"DIR", exe.dir()}, {"SECTION", section}, {"COUNT", std::to_string(changes)}}));
  children.push_back(std::make_unique<test::ChildProcess>(
      "Restorer", std::vector<std::pair<std::string, std::string>>{{"DIR", exe.dir()},
                                                                   {"COUNT", "40"}}));
  const char* names[] = {"savt changer", "savt1 changer", "restorer"};
  for (size_t i = 0; i < children.size(); ++i) {
    ASSERT_TRUE(children[i]->started()) << names[i];
    EXPECT_EQ(children[i]->Wait(), 0) << names[i];
  }
#else
  auto run = [&](const std::function<void()>& body) {
    pid_t child = fork();
    if (child == 0) {
      SetSettingsWriteBehind(true);
      body();
      _exit(FinishSettingsWrites() ? 0 : 1);
    }
    return child;
  };
  std::vector<pid_t> children;
  for (const char* section : {"savt", "savt1"})
    children.push_back(run([&] {
      for (int i = 1; i <= changes; ++i) {
        SaveIniValue("save.ft", section, "DATA", std::to_string(i));
        usleep(1000);  // a user typing fast, while the third starts again
      }
    }));
  pid_t restorer = fork();
  if (restorer == 0) {
    for (int start = 0; start < 40; ++start) {
      ResetSettingsStore();  // a new copy of the program
      SetSettingsWriteBehind(true);
      for (const char* section : {"savt", "savt1"})
        SaveIniValue("save.ft", section, "DATA", IntToText(LoadIniInteger("save.ft", section, "DATA")));
      if (!FinishSettingsWrites()) _exit(1);
    }
    _exit(0);
  }
  children.push_back(restorer);
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
#endif
  std::string text = ReadFileBytes(SaveFt());
  EXPECT_EQ(FindIniValue(text, "savt", "DATA"), std::to_string(changes)) << text;
  EXPECT_EQ(FindIniValue(text, "savt1", "DATA"), std::to_string(changes)) << text;
}

}  // namespace
}  // namespace kv
