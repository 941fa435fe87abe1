// IniFileSystem: the operating system's part of IniFile, one definition per
// system (IniFilePosix.cpp, IniFileWin32.cpp, and IniFileWeb.cpp for the
// browser's localStorage): opening a name without
// following a link, the identity of an open file, the lock, reading and
// writing bytes, flushing, replacing a file by another and where the
// directories are. The steps that use them, in their order, are IniFile.cpp's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace kv::os {

// An open file of the system (a descriptor, or a HANDLE), closed when it goes.
class OsFile {
 public:
  OsFile() = default;
  explicit OsFile(intptr_t handle) : handle_(handle) {}
  ~OsFile() { Reset(); }
  OsFile(OsFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  OsFile& operator=(OsFile&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = -1;
    }
    return *this;
  }
  bool Valid() const { return handle_ != -1; }
  intptr_t Get() const { return handle_; }
  void Reset();

 private:
  intptr_t handle_ = -1;
};

// The error of the last failed call of this thread (errno, GetLastError).
int LastError();
// The fault an error stands for.
SettingsFault FaultOf(int error);
// True when `error` says only that the name is missing.
bool IsMissing(int error);

// What stands at `path` before it is opened, without following a link: a
// link or a directory (or another special file) is a fault; nothing there
// or a regular file is None.
SettingsFault NameFault(const std::string& path);

// Opens `path` to read, never following a link and never blocking on a
// FIFO or a device. Invalid with LastError() on failure.
OsFile OpenToRead(const std::string& path);
// Opens or creates the lock file `path` to read and write, never following
// a link; one that this user may not write (another user's) is opened to
// read only, which locks as well.
OsFile OpenLockFile(const std::string& path);
// Replaces the whole content of the open file by `bytes`. False on an
// error (a file open to read only).
bool Overwrite(const OsFile& file, std::string_view bytes);
// Creates `path` anew (it must not exist), never through a link.
OsFile CreateNew(const std::string& path);

// What an open file is: None for a regular file no larger than
// SettingsFileLimit, with its identity; else the fault.
SettingsFault CheckOpenFile(const OsFile& file, SettingsFileId& id);

// True when this process may replace the file at `path`, open as `file`.
bool MayReplace(const std::string& path, const OsFile& file);

// True when `path` was left by another user in a folder that several users
// share (the sticky bit of mode 1777): only its owner can remove it.
bool LeftByAnotherUser(const std::string& path);

// One try for an exclusive lock on the whole file. Locked: ours; Busy:
// another holds it; Unsupported: the file system has no locks (the write
// goes on unlocked).
enum class LockTry : uint8_t { Locked, Busy, Unsupported };
LockTry TryLock(const OsFile& file);

// Reads up to `room` bytes; `got` 0 at the end. False on an error.
bool ReadSome(const OsFile& file, char* data, size_t room, size_t& got);
// Writes all of `bytes`. False on an error.
bool WriteAll(const OsFile& file, std::string_view bytes);
// Flushes the file's data to the disk.
bool Flush(const OsFile& file);
// Gives the new file `replacement` the permission bits and owner of `old`
// where the system keeps such things.
void KeepAccess(const OsFile& replacement, const OsFile& old);

// Moves the closed file `from` over `to`, which may exist and be open to
// others for a moment (tried again until `expired` says to give up).
bool Replace(const std::string& from, const std::string& to, const std::function<bool()>& expired);
// Removes the file `path`; true when it is gone or was not there.
bool Remove(const std::string& path);
// Flushes the directory of `path`, so a rename in it lasts.
void FlushDirectoryOf(const std::string& path);

// A pause between two tries for the lock.
void PauseForLock();

// `path` as the system writes it, for a message to the user (UTF-8).
std::string ShownPath(const std::string& path);

}  // namespace kv::os

namespace kv {
// `dir` with a trailing "/" unless it is empty or has one.
std::string WithSlash(std::string dir);
// Notes the outcome of MakeSettingsDirs for SettingsDirsError; gives `error`.
int NoteDirsError(const std::string& dir, int error);
}  // namespace kv
