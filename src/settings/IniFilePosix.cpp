// IniFile on POSIX systems: open with O_NOFOLLOW, flock, fsync, rename.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/Platform.h"
#include "settings/IniFile.h"

namespace kv {

namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// An environment variable that holds an absolute directory, or "".
std::string AbsoluteDirFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return "";
  return WithSlash(value);
}

// Closes a descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

SettingsFault FaultOf(int error) {
  switch (error) {
    case ELOOP: return SettingsFault::Link;
    case ENOENT:
    case ENOTDIR: return SettingsFault::NoDirectory;
    case EACCES:
    case EPERM: return SettingsFault::Denied;
    case EROFS: return SettingsFault::ReadOnly;
    case ENOSPC:
    case EDQUOT: return SettingsFault::NoSpace;
    case EISDIR: return SettingsFault::NotRegular;
    case EFBIG: return SettingsFault::TooLarge;
    default: return SettingsFault::Failed;
  }
}

SettingsFileId IdOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Opens `path` for reading without following a link and without blocking
// on a FIFO or a device, and checks that it is a regular file of a size
// we read. Fills `read` with the fault, or with the file's identity.
int OpenRegularFile(const std::string& path, SettingsRead& read, struct stat& st) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) read.fault = FaultOf(errno), read.error = errno;
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    read.fault = FaultOf(errno), read.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    read.fault = SettingsFault::NotRegular;
  } else if (static_cast<uint64_t>(st.st_size) > SettingsFileLimit) {
    read.fault = SettingsFault::TooLarge;
  } else {
    read.exists = true;
    read.id = IdOf(st);
    return fd;
  }
  close(fd);
  return -1;
}

// Reads the rest of `fd` into `text`, which holds `expected` bytes' room.
bool ReadAll(int fd, std::string& text, size_t expected) {
  text.resize(expected + 1);
  size_t size = 0;
  for (;;) {
    if (size == text.size()) {  // the file grew while being read
      if (size > SettingsFileLimit) {
        errno = EFBIG;
        return false;
      }
      text.resize(size * 2);
    }
    ssize_t got = read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  text.resize(size);
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t put = write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// Takes an exclusive flock, polling until `expired` says to give up. A file
// system without flock lets the write go on unlocked.
bool LockExclusive(int fd, const std::function<bool()>& expired) {
  const timespec pause{0, 2'000'000};
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (expired()) return false;
    nanosleep(&pause, nullptr);
  }
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes `text` to "<path>.tmp", flushes it, renames it over `path` and
// flushes the directory. `old` describes the file being replaced, if any.
SettingsWrite ReplaceFile(const std::string& path, std::string text, const struct stat* old) {
  SettingsWrite result;
  auto fail = [&](int error) {
    result.fault = FaultOf(error);
    result.error = error;
    return result;
  };
  std::string temporary = path + ".tmp";
  if (unlink(temporary.c_str()) != 0 && errno != ENOENT) return fail(errno);  // a killed writer's
  FileHandle file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0666));
  if (file.get() < 0) return fail(errno);
  struct stat st;
  bool written = WriteAll(file.get(), text);
  if (written && old != nullptr) {
    fchmod(file.get(), old->st_mode & 07777);
    if (old->st_uid != geteuid() || old->st_gid != getegid())
      (void)!fchown(file.get(), old->st_uid, old->st_gid);  // only root can; fine if not
  }
  if (!written || fsync(file.get()) != 0 || fstat(file.get(), &st) != 0 ||
      rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    unlink(temporary.c_str());
    return fail(error);
  }
  FileHandle dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  result.text = std::move(text);
  result.id = IdOf(st);
  return result;
}

}  // namespace

// Creates `dir` and any missing parents, mode 0700.
void MakeSettingsDirs(const std::string& dir) {
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1))
    mkdir(dir.substr(0, slash).c_str(), 0700);
}

SettingsDirs CurrentSettingsDirs() {
  SettingsDirs dirs;
  Platform& platform = CurrentPlatform();
  dirs.executableDir = WithSlash(platform.ExecutableDir());
  dirs.tempDir = WithSlash(platform.TempDir());
  std::string config = AbsoluteDirFromEnv("XDG_CONFIG_HOME");
  if (config.empty()) {
    std::string home = AbsoluteDirFromEnv("HOME");
    if (!home.empty()) config = home + ".config/";
  }
  if (!config.empty()) dirs.configDir = config + "kvalon/";
  dirs.executableDirWritable = platform.CanCreateFilesIn(dirs.executableDir);
  return dirs;
}

SettingsFileState ProbeSettingsFile(const std::string& path) {
  SettingsFileState state;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return state;
  state.present = true;
  state.regular = S_ISREG(st.st_mode);
  state.id = IdOf(st);
  return state;
}

SettingsRead ReadSettingsText(const std::string& path) {
  SettingsRead read;
  struct stat st;
  FileHandle file(OpenRegularFile(path, read, st));
  if (file.get() >= 0 && !ReadAll(file.get(), read.text, static_cast<size_t>(st.st_size))) {
    read.fault = FaultOf(errno);
    read.error = errno;
    read.exists = false;
    read.text.clear();
  }
  return read;
}

SettingsWrite RewriteSettingsFile(
    const std::string& path, const std::function<bool()>& expired,
    const std::function<std::optional<std::string>(std::string_view)>& change) {
  SettingsWrite result;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {  // nothing made beside it
    result.fault = S_ISLNK(st.st_mode) ? SettingsFault::Link : SettingsFault::NotRegular;
    return result;
  }
  FileHandle lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (lock.get() < 0) {
    result.fault = FaultOf(errno);
    result.error = errno;
    return result;
  }
  if (!LockExclusive(lock.get(), expired)) {
    result.fault = SettingsFault::Locked;
    return result;
  }
  SettingsRead read;
  FileHandle file(OpenRegularFile(path, read, st));
  if (read.fault == SettingsFault::None && file.get() >= 0) {
    if (!ReadAll(file.get(), read.text, static_cast<size_t>(st.st_size)))
      read.fault = FaultOf(errno), read.error = errno;
    else if (access(path.c_str(), W_OK) != 0)
      read.fault = FaultOf(errno), read.error = errno;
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
  return ReplaceFile(path, std::move(*text), read.exists ? &st : nullptr);
}  // the lock goes with its descriptor

}  // namespace kv
#endif
