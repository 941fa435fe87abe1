// IniFile's primitives on Windows: wide names, no reparse points,
// LockFileEx, write-through, MoveFileExW over the file.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>

#include "runtime/Platform.h"
#include "runtime/Win32Text.h"
#include "settings/IniFileSystem.h"

namespace kv {

namespace {

// INVALID_HANDLE_VALUE is (HANDLE)-1, so a failed CreateFileW matches OsFile's -1 for "no file"
// and Valid() reports it as invalid.
HANDLE Handle(const os::OsFile& file) { return reinterpret_cast<HANDLE>(file.Get()); }

os::OsFile Own(HANDLE handle) { return os::OsFile(reinterpret_cast<intptr_t>(handle)); }

// Example: Join(1, 2) is 0x100000002.
uint64_t Join(DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; }

// The identity is the volume serial, file index, size and last write time. The time is multiplied
// by 100 so its unit is nanoseconds, like the POSIX id.
SettingsFileId IdOf(const BY_HANDLE_FILE_INFORMATION& info) {
  // FILETIME counts 100 ns steps.
  return {info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
          Join(info.nFileSizeHigh, info.nFileSizeLow),
          static_cast<int64_t>(Join(info.ftLastWriteTime.dwHighDateTime,
                                    info.ftLastWriteTime.dwLowDateTime)) * 100};
}

// Opens a name without following a reparse point (a symbolic link or a
// junction is opened itself and then refused).
HANDLE OpenNoFollow(const std::string& path, DWORD access, DWORD disposition) {
  // The three share flags let others read, write, rename or delete the file while it is open here.
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, whose reparse attribute CheckOpenFile then
  // rejects.
  return CreateFileW(WideFilePath(path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Whether a failed move over a file may be only another program reading it
// at that moment: Windows refuses to replace a file that is open, even one
// opened with FILE_SHARE_DELETE, and a reader keeps it open only briefly.
bool TargetBusy(DWORD error) {
  // Only these three errors make Replace wait and try again.
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

// A directory that GetWindowsDirectoryW or GetSystemDirectoryW gives, as
// the core writes it; "" when the call fails.
std::string SystemDir(UINT(WINAPI* call)(LPWSTR, UINT)) {
  // First try with MAX_PATH + 1 characters. When the buffer is too small, the call returns the
  // size it needs, counting the terminating NUL.
  std::wstring dir(MAX_PATH + 1, L'\0');
  UINT length = call(dir.data(), static_cast<UINT>(dir.size()));
  // Example: if 300 characters are needed, the buffer grows to 300 and the second call returns
  // 299, the length without the NUL.
  if (length >= dir.size()) {  // the room it needs
    dir.resize(length);
    length = call(dir.data(), static_cast<UINT>(dir.size()));
  }
  // 0 means the call failed. A length that is still too big gives "" rather than a cut-off name.
  if (length == 0 || length >= dir.size()) return "";
  dir.resize(length);
  return CoreDirFromWide(dir);
}

}  // namespace

namespace os {

void OsFile::Reset() {
  // Because -1 equals INVALID_HANDLE_VALUE, a failed open is never passed to CloseHandle.
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

// Must be read before any other API call, since a later call can reset the thread's error.
int LastError() { return static_cast<int>(GetLastError()); }

// Any code not listed here becomes Failed.
SettingsFault FaultOf(int error) {
  switch (static_cast<DWORD>(error)) {
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_CANT_ACCESS_FILE: return SettingsFault::Link;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY: return SettingsFault::NoDirectory;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return SettingsFault::Denied;
    case ERROR_WRITE_PROTECT: return SettingsFault::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SettingsFault::NoSpace;
    case ERROR_FILE_TOO_LARGE: return SettingsFault::TooLarge;
    default: return SettingsFault::Failed;
  }
}

bool IsMissing(int error) {
  // Both a missing file and a missing directory on the way count as missing.
  return static_cast<DWORD>(error) == ERROR_FILE_NOT_FOUND ||
         static_cast<DWORD>(error) == ERROR_PATH_NOT_FOUND;
}

SettingsFault NameFault(const std::string& path) {
  // GetFileAttributesW reports a link's own attributes, reparse bit included. A failure, missing
  // name included, gives None and is left to the open.
  DWORD attributes = GetFileAttributesW(WideFilePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SettingsFault::None;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return SettingsFault::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SettingsFault::NotRegular;
  return SettingsFault::None;
}

OsFile OpenToRead(const std::string& path) {
  return Own(OpenNoFollow(path, GENERIC_READ, OPEN_EXISTING));
}

OsFile OpenLockFile(const std::string& path) {
  // OPEN_ALWAYS creates the file when it is missing. The read-only retry is made only on
  // ERROR_ACCESS_DENIED; other errors are returned as they are.
  HANDLE file = OpenNoFollow(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return Own(file);
  file = OpenNoFollow(path, GENERIC_READ, OPEN_EXISTING);  // LockFileEx needs no write access
  // Restores the first refusal, so the caller sees why read-write access failed rather than the
  // retry's error.
  if (file == INVALID_HANDLE_VALUE) SetLastError(ERROR_ACCESS_DENIED);
  return Own(file);
}

bool Overwrite(const OsFile& file, std::string_view bytes) {
  LARGE_INTEGER start{};
  // The write goes from the start regardless of the current pointer, and SetEndOfFile cuts the
  // file at wherever the write ends, dropping any old tail.
  if (!SetFilePointerEx(Handle(file), start, nullptr, FILE_BEGIN)) return false;
  return WriteAll(file, bytes) && SetEndOfFile(Handle(file));
}

OsFile CreateNew(const std::string& path) {
  // CREATE_NEW fails if anything already stands at the name.
  return Own(OpenNoFollow(path, GENERIC_WRITE, CREATE_NEW));
}

SettingsFault CheckOpenFile(const OsFile& file, SettingsFileId& id) {
  BY_HANDLE_FILE_INFORMATION info;
  // The type is checked first, so pipes, consoles and devices are refused before their attributes
  // are read.
  if (GetFileType(Handle(file)) != FILE_TYPE_DISK) return SettingsFault::NotRegular;
  if (!GetFileInformationByHandle(Handle(file), &info)) return FaultOf(LastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return SettingsFault::Link;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return SettingsFault::NotRegular;
  if (Join(info.nFileSizeHigh, info.nFileSizeLow) > SettingsFileLimit)
    return SettingsFault::TooLarge;
  id = IdOf(info);
  return SettingsFault::None;
}

bool MayReplace(const std::string&, const OsFile& file) {
  BY_HANDLE_FILE_INFORMATION info;
  // Only the read-only attribute is checked here, through the open handle; the path is not used.
  return GetFileInformationByHandle(Handle(file), &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool LeftByAnotherUser(const std::string&) { return false; }  // no sticky folders

LockTry TryLock(const OsFile& file) {
  // One byte far past the versions at the start of the file, so that they
  // stay readable to others while the lock is held.
  OVERLAPPED at{};
  // The byte offset is OffsetHigh × 2^32, here 2^62. LockFileEx does not need the file to be that
  // long, so the one locked byte never overlaps real content.
  at.OffsetHigh = 0x40000000;
  if (LockFileEx(Handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return LockTry::Locked;
  DWORD error = GetLastError();
  // Any error other than these two is reported as Unsupported.
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockTry::Busy
                                                                    : LockTry::Unsupported;
}

bool ReadSome(const OsFile& file, char* data, size_t room, size_t& got) {
  DWORD n = 0;
  // Each call is capped at 2^30 bytes so the DWORD count cannot wrap. At end of file, n stays 0,
  // so got is 0.
  if (!ReadFile(Handle(file), data, static_cast<DWORD>(std::min<size_t>(room, 1 << 30)), &n,
                nullptr))
    return false;
  got = n;
  return true;
}

bool WriteAll(const OsFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    // Uses the same 2^30 cap as ReadSome. A write that reports 0 bytes counts as failure, so the
    // loop cannot spin.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 30));
    if (!WriteFile(Handle(file), bytes.data(), chunk, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

// Returns once the file's buffered data has been written to the disk.
bool Flush(const OsFile& file) { return FlushFileBuffers(Handle(file)) != 0; }

void KeepAccess(const OsFile&, const OsFile&) {}  // a read-only file is never rewritten

bool Replace(const std::string& from, const std::string& to, const std::function<bool()>& expired) {
  // The names are converted once, outside the retry loop.
  const std::wstring source = WideFilePath(from), target = WideFilePath(to);
  // MOVEFILE_REPLACE_EXISTING allows an existing target. MOVEFILE_WRITE_THROUGH makes the call
  // return only after the move is on disk, which is why FlushDirectoryOf does nothing here.
  while (!MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    if (!TargetBusy(error) || expired()) {
      // The move's error is restored because expired() may run calls that change the thread's last
      // error.
      SetLastError(error);
      return false;
    }
    // While the target is busy and time remains, the move is retried every 2 ms.
    Sleep(2);
  }
  return true;
}

bool Remove(const std::string& path) {
  // A missing file counts as removed.
  return DeleteFileW(WideFilePath(path).c_str()) || IsMissing(LastError());
}

void FlushDirectoryOf(const std::string&) {}  // the move was written through

void PauseForLock() { Sleep(2); }

std::string ShownPath(const std::string& path) {
  std::string shown = path;
  // Forward slashes become backslashes only for display; the stored path is unchanged.
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
}

}  // namespace os

int MakeSettingsDirs(const std::string& dir) {
  // Each prefix that ends before a '/' is created in turn, and ERROR_ALREADY_EXISTS is not counted
  // as a failure.
  int error = 0;
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1))
    if (!CreateDirectoryW(WideFilePath(dir.substr(0, slash)).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      error = static_cast<int>(GetLastError());
  DWORD attributes = GetFileAttributesW(WideFilePath(dir).c_str());
  // Success is judged only by whether `dir` ends up a directory, so errors from prefixes that
  // exist are dropped.
  bool made = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  return NoteDirsError(dir, made ? 0 : error);
}

SettingsDirs CurrentSettingsDirs() {
  SettingsDirs dirs;
  Platform& platform = CurrentPlatform();
  dirs.executableDir = WithSlash(platform.ExecutableDir());
  dirs.tempDir = WithSlash(platform.TempDir());
  wchar_t appData[32768];
  // 32768 characters is the largest size an environment value can have. The call returns the
  // length without the NUL when the value fits, and a larger needed size when it does not.
  DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, 32768);
  if (length > 0 && length < 32768) {
    std::string config = Utf8FromWide(std::wstring_view(appData, length));
    for (char& c : config)
      if (c == '\\') c = '/';
    bool absolute = config.size() > 2 && config[1] == ':' && config[2] == '/';
    if (absolute) dirs.configDir = WithSlash(config) + "kvalon/";
  }
  dirs.executableDirWritable = platform.CanCreateFilesIn(dirs.executableDir);
  // Each stays "" when its call fails.
  dirs.windowsDir = SystemDir(GetWindowsDirectoryW);
  dirs.systemDir = SystemDir(GetSystemDirectoryW);
  return dirs;
}

SettingsFileState ProbeSettingsFile(const std::string& path) {
  SettingsFileState state;
  DWORD attributes = GetFileAttributesW(WideFilePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return state;
  state.present = true;
  // A link or a directory is present but not regular, and gets no id.
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return state;
  // Access 0 opens the file for its information only, without reading it. regular then also
  // requires CheckOpenFile to pass, including the size limit.
  os::OsFile file = Own(OpenNoFollow(path, 0, OPEN_EXISTING));
  state.regular = file.Valid() && os::CheckOpenFile(file, state.id) == SettingsFault::None;
  return state;
}

}  // namespace kv
#endif
