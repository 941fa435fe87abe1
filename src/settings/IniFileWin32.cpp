// IniFile on Windows: wide names, no reparse points, LockFileEx, write
// through, MoveFileExW over the file.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>

#include "runtime/Platform.h"
#include "runtime/Win32Text.h"
#include "settings/IniFile.h"

namespace kv {

namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Closes a handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void reset() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

SettingsFault FaultOf(DWORD error) {
  switch (error) {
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

uint64_t Join(DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; }

SettingsFileId IdOf(const BY_HANDLE_FILE_INFORMATION& info) {
  // FILETIME counts 100 ns steps.
  return {info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
          Join(info.nFileSizeHigh, info.nFileSizeLow),
          static_cast<int64_t>(Join(info.ftLastWriteTime.dwHighDateTime,
                                    info.ftLastWriteTime.dwLowDateTime)) * 100};
}

// Opens a name without following a reparse point (a symbolic link or a
// junction is opened itself and then refused).
HANDLE OpenNoFollow(const std::wstring& path, DWORD access, DWORD disposition) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                     nullptr);
}

// The fault of an open handle that is not a plain regular file, or None.
SettingsFault CheckRegular(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return SettingsFault::NotRegular;
  if (!GetFileInformationByHandle(handle, &info)) return FaultOf(GetLastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return SettingsFault::Link;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return SettingsFault::NotRegular;
  if (Join(info.nFileSizeHigh, info.nFileSizeLow) > SettingsFileLimit)
    return SettingsFault::TooLarge;
  return SettingsFault::None;
}

// The fault of what stands at `path` before it is opened: a reparse point
// or a directory, or None (also when nothing is there).
SettingsFault CheckName(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SettingsFault::None;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return SettingsFault::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SettingsFault::NotRegular;
  return SettingsFault::None;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Opens `path` for reading and checks it. Fills `read` with the fault, or
// with the file's identity and `info`.
HANDLE OpenRegularFile(const std::wstring& path, SettingsRead& read,
                       BY_HANDLE_FILE_INFORMATION& info) {
  read.fault = CheckName(path);
  if (read.fault != SettingsFault::None) return INVALID_HANDLE_VALUE;
  HANDLE handle = OpenNoFollow(path, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (!IsMissing(error)) read.fault = FaultOf(error), read.error = static_cast<int>(error);
    return INVALID_HANDLE_VALUE;
  }
  read.fault = CheckRegular(handle, info);
  if (read.fault == SettingsFault::None) {
    read.exists = true;
    read.id = IdOf(info);
    return handle;
  }
  CloseHandle(handle);
  return INVALID_HANDLE_VALUE;
}

// Reads the rest of `handle` into `text`, which holds `expected` bytes' room.
bool ReadAll(HANDLE handle, std::string& text, size_t expected) {
  text.resize(expected + 1);
  size_t size = 0;
  for (;;) {
    if (size == text.size()) {  // the file grew while being read
      if (size > SettingsFileLimit) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
      }
      text.resize(size * 2);
    }
    DWORD got = 0;
    DWORD room = static_cast<DWORD>(std::min<size_t>(text.size() - size, 1 << 30));
    if (!ReadFile(handle, text.data() + size, room, &got, nullptr)) return false;
    if (got == 0) break;
    size += got;
  }
  text.resize(size);
  return true;
}

bool WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD put = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1 << 30));
    if (!WriteFile(handle, text.data(), chunk, &put, nullptr) || put == 0) return false;
    text.remove_prefix(put);
  }
  return true;
}

// Takes an exclusive lock on the whole lock file, polling until `expired`
// says to give up. A file system without locks lets the write go on
// unlocked, as on POSIX systems.
bool LockExclusive(HANDLE handle, const std::function<bool()>& expired) {
  for (;;) {
    OVERLAPPED at{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                   MAXDWORD, &at))
      return true;
    DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return true;
    if (expired()) return false;
    Sleep(2);
  }
}

// Whether a failed move over a file may be only another program reading it
// at that moment: Windows refuses to replace a file that is open, even one
// opened with FILE_SHARE_DELETE, and a reader keeps it open only briefly.
bool TargetBusy(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

// Writes `text` to "<path>.tmp", flushes it to the disk and moves it over
// `path` (write-through), trying the move again while the file is busy
// until `expired` says to give up.
SettingsWrite ReplaceFile(const std::string& path, std::string text,
                          const std::function<bool()>& expired) {
  SettingsWrite result;
  auto fail = [&](DWORD error) {
    result.fault = FaultOf(error);
    result.error = static_cast<int>(error);
    return result;
  };
  std::wstring target = WideFilePath(path);
  std::wstring temporary = WideFilePath(path + ".tmp");
  if (CheckName(temporary) != SettingsFault::None) return fail(ERROR_CANT_ACCESS_FILE);
  if (!DeleteFileW(temporary.c_str()) && !IsMissing(GetLastError()))  // a killed writer's
    return fail(GetLastError());
  DWORD error = 0;
  {
    FileHandle file(OpenNoFollow(temporary, GENERIC_WRITE, CREATE_NEW));
    if (!file.valid()) return fail(GetLastError());
    if (!WriteAll(file.get(), text) || !FlushFileBuffers(file.get())) error = GetLastError();
  }
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    return fail(error);
  }
  while (!MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    if (!TargetBusy(error) || expired()) {
      DeleteFileW(temporary.c_str());
      return fail(error);
    }
    Sleep(2);
  }
  result.id = ProbeSettingsFile(path).id;
  result.text = std::move(text);
  return result;
}

// A directory that GetWindowsDirectoryW or GetSystemDirectoryW gives, as
// the core writes it; "" when the call fails.
std::string SystemDir(UINT(WINAPI* call)(LPWSTR, UINT)) {
  std::wstring dir(MAX_PATH + 1, L'\0');
  UINT length = call(dir.data(), static_cast<UINT>(dir.size()));
  if (length >= dir.size()) {  // the room it needs
    dir.resize(length);
    length = call(dir.data(), static_cast<UINT>(dir.size()));
  }
  if (length == 0 || length >= dir.size()) return "";
  dir.resize(length);
  return CoreDirFromWide(dir);
}

}  // namespace

void MakeSettingsDirs(const std::string& dir) {
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1))
    CreateDirectoryW(WideFilePath(dir.substr(0, slash)).c_str(), nullptr);
}

SettingsDirs CurrentSettingsDirs() {
  SettingsDirs dirs;
  Platform& platform = CurrentPlatform();
  dirs.executableDir = WithSlash(platform.ExecutableDir());
  dirs.tempDir = WithSlash(platform.TempDir());
  wchar_t appData[32768];
  DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, 32768);
  if (length > 0 && length < 32768) {
    std::string config = Utf8FromWide(std::wstring_view(appData, length));
    for (char& c : config)
      if (c == '\\') c = '/';
    bool absolute = config.size() > 2 && config[1] == ':' && config[2] == '/';
    if (absolute) dirs.configDir = WithSlash(config) + "kvalon/";
  }
  dirs.executableDirWritable = platform.CanCreateFilesIn(dirs.executableDir);
  dirs.windowsDir = SystemDir(GetWindowsDirectoryW);
  dirs.systemDir = SystemDir(GetSystemDirectoryW);
  return dirs;
}

SettingsFileState ProbeSettingsFile(const std::string& path) {
  SettingsFileState state;
  std::wstring wide = WideFilePath(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return state;
  state.present = true;
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return state;
  FileHandle file(OpenNoFollow(wide, 0, OPEN_EXISTING));
  BY_HANDLE_FILE_INFORMATION info;
  if (file.valid() && GetFileType(file.get()) == FILE_TYPE_DISK &&
      GetFileInformationByHandle(file.get(), &info)) {
    state.regular = (info.dwFileAttributes &
                     (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    state.id = IdOf(info);
  }
  return state;
}

SettingsRead ReadSettingsText(const std::string& path) {
  SettingsRead read;
  BY_HANDLE_FILE_INFORMATION info;
  FileHandle file(OpenRegularFile(WideFilePath(path), read, info));
  if (file.valid() &&
      !ReadAll(file.get(), read.text,
               static_cast<size_t>(Join(info.nFileSizeHigh, info.nFileSizeLow)))) {
    DWORD error = GetLastError();
    read.fault = FaultOf(error);
    read.error = static_cast<int>(error);
    read.exists = false;
    read.text.clear();
  }
  return read;
}

SettingsWrite RewriteSettingsFile(
    const std::string& path, const std::function<bool()>& expired,
    const std::function<std::optional<std::string>(std::string_view)>& change) {
  SettingsWrite result;
  std::wstring wide = WideFilePath(path);
  result.fault = CheckName(wide);  // nothing made beside a link or a directory
  if (result.fault != SettingsFault::None) return result;
  FileHandle lock(OpenNoFollow(WideFilePath(path + ".lock"), GENERIC_READ | GENERIC_WRITE,
                               OPEN_ALWAYS));
  BY_HANDLE_FILE_INFORMATION info;
  if (!lock.valid()) {
    DWORD error = GetLastError();
    result.fault = FaultOf(error);
    result.error = static_cast<int>(error);
    return result;
  }
  if (SettingsFault fault = CheckRegular(lock.get(), info); fault != SettingsFault::None) {
    result.fault = fault;
    return result;
  }
  if (!LockExclusive(lock.get(), expired)) {
    result.fault = SettingsFault::Locked;
    return result;
  }
  SettingsRead read;
  FileHandle file(OpenRegularFile(wide, read, info));
  if (read.fault == SettingsFault::None && file.valid()) {
    if (!ReadAll(file.get(), read.text,
                 static_cast<size_t>(Join(info.nFileSizeHigh, info.nFileSizeLow)))) {
      DWORD error = GetLastError();
      read.fault = FaultOf(error), read.error = static_cast<int>(error);
    } else if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      read.fault = SettingsFault::Denied;
  }
  if (read.fault != SettingsFault::None) {
    result.fault = read.fault;
    result.error = read.error;
    return result;
  }
  std::optional<std::string> text = change(read.text);
  if (!text || (read.exists && *text == read.text)) {
    result.text = std::move(read.text);
    result.id = read.id;
    return result;
  }
  file.reset();  // the file must not be open while it is replaced
  return ReplaceFile(path, std::move(*text), expired);
}  // the lock goes with its handle

}  // namespace kv
#endif
