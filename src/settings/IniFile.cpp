// IniFile: name resolution, whole-file reads and locked atomic replacement.
#include "settings/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "settings/IniText.h"
#include "runtime/Core.h"
#include "runtime/Platform.h"

namespace kv {

namespace {

struct SettingsOverride {
  std::optional<std::string> path;
  bool disabled = false;
};

SettingsOverride& Override() {
  static SettingsOverride state;
  return state;
}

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

// A file's bytes in memory. Large files go into an anonymous mapping that
// is faulted in as a whole when made: touching fresh pages one fault at a
// time is what makes reading a big file slow.
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes() { Release(); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  char* end() { return data_ + size_; }
  void Added(size_t count) { size_ += count; }
  void Clear() { size_ = 0; }

  // Makes room for `capacity` bytes, keeping those held; false when there
  // is no memory for it.
  bool Reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    bool map = capacity >= MapThreshold;
    void* block = map ? mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                      : std::malloc(capacity);
    if (block == (map ? MAP_FAILED : nullptr)) return false;
    if (size_ > 0) std::memcpy(block, data_, size_);
    Release();
    data_ = static_cast<char*>(block);
    capacity_ = capacity;
    mapped_ = map;
    return true;
  }

 private:
  static constexpr size_t MapThreshold = size_t{1} << 20;

  void Release() {
    if (data_ == nullptr) return;
    if (mapped_) munmap(data_, capacity_);
    else std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  bool mapped_ = false;
};

enum class ReadResult { Read, Missing, Unusable };

// Reads a regular file whole; never blocks on FIFOs or devices.
ReadResult ReadRegularFile(const std::string& path, FileBytes& bytes, struct stat* info) {
  FileHandle file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;
  struct stat st;
  if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::Unusable;
  if (static_cast<uint64_t>(st.st_size) > SettingsFileLimit) return ReadResult::Unusable;
  if (info != nullptr) *info = st;
  if (!bytes.Reserve(static_cast<size_t>(st.st_size) + 1)) return ReadResult::Unusable;
  for (;;) {
    if (bytes.size() == bytes.capacity()) {  // the file grew while being read
      if (bytes.size() > SettingsFileLimit || !bytes.Reserve(bytes.capacity() * 2))
        return ReadResult::Unusable;
    }
    ssize_t got = read(file.get(), bytes.end(), bytes.capacity() - bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadResult::Unusable;
    if (got == 0) return ReadResult::Read;
    bytes.Added(static_cast<size_t>(got));
  }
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

// Takes an exclusive flock, waiting at most about a second for another
// writer. A file system without flock lets the write go on unlocked.
bool LockExclusive(int fd) {
  const timespec pause{0, 1'000'000};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    nanosleep(&pause, nullptr);
  }
  return false;
}

// Writes `old` with `edit` applied to a fresh file beside `path` and
// renames it over `path`. `info` describes the file being replaced, if any.
bool ReplaceFile(const std::string& path, std::string_view old, const IniEdit& edit,
                 const struct stat* info) {
  std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(temporary.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST) {  // left by a killed writer with our pid
    unlink(temporary.c_str());
    fd = open(temporary.c_str(), flags, 0666);
  }
  if (fd < 0) return false;
  FileHandle file(fd);
  bool written = WriteAll(fd, old.substr(0, edit.at)) && WriteAll(fd, edit.inserted) &&
                 WriteAll(fd, old.substr(edit.at + edit.removed));
  if (written && info != nullptr) {
    fchmod(fd, info->st_mode & 07777);
    if (info->st_uid != geteuid() || info->st_gid != getegid())
      (void)!fchown(fd, info->st_uid, info->st_gid);  // only root can; fine if not
  }
  if (written && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

// The path a write goes to: a symbolic link's target, or `path` itself;
// "" for a dangling link.
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return "";
  return resolved;
}

// Creates `dir` and any missing parents, mode 0700.
void MakeDirs(const std::string& dir) {
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1))
    mkdir(dir.substr(0, slash).c_str(), 0700);
}

bool IsPlainName(std::string_view name) {
  return name.find_first_of("/:") == std::string_view::npos;
}

// The file an element's name stands for in this run; "" for none.
std::string SettingsPathFor(std::string_view fileName, bool forWriting) {
  const SettingsOverride& state = Override();
  if (state.disabled) return "";
  if (state.path) return *state.path;
  SettingsDirs dirs = CurrentSettingsDirs();
  std::string path = ResolveSettingsPath(fileName, dirs);
  if (forWriting && !path.empty() && !dirs.executableDirWritable &&
      path.compare(0, dirs.configDir.size(), dirs.configDir) == 0)
    MakeDirs(dirs.configDir);
  return path;
}

// Reads the file a name stands for into `bytes`; nothing when there is none.
void LoadBytes(std::string_view fileName, FileBytes& bytes) {
  std::string path = SettingsPathFor(fileName, false);
  if (path.empty() || ReadRegularFile(path, bytes, nullptr) != ReadResult::Read) bytes.Clear();
}

}  // namespace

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
  dirs.executableDirWritable = access(dirs.executableDir.c_str(), W_OK) == 0;
  return dirs;
}

std::string ResolveSettingsPath(std::string_view name, const SettingsDirs& dirs) {
  static constexpr std::string_view tmpdir = "%tmpdir%";
  static constexpr std::string_view windir = "%windir%";
  static constexpr std::string_view sysdir = "%sysdir%";
  if (name.find('\0') != std::string_view::npos) return "";  // the system would cut it there
  std::string path;
  for (size_t i = 0; i < name.size(); ++i) {
    std::string_view rest = name.substr(i);
    if (rest.starts_with(tmpdir)) {
      if (dirs.tempDir.empty()) return "";
      path += WithSlash(dirs.tempDir);
      i += tmpdir.size() - 1;
    } else if (rest.starts_with(windir) || rest.starts_with(sysdir)) {
      return "";
    } else {
      path += name[i] == '\\' ? '/' : name[i];
    }
  }
  if (path.empty() || path == "." || path == "..") return "";
  if (!IsPlainName(path)) return path;
  const std::string& dir = dirs.executableDirWritable ? dirs.executableDir : dirs.configDir;
  if (dir.empty()) return "";
  return WithSlash(dir) + path;
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
  FileBytes bytes;
  if (ReadRegularFile(path, bytes, nullptr) != ReadResult::Read) return std::nullopt;
  return std::string(bytes.view());
}

bool UpdateSettingsFile(const std::string& path,
                        const std::function<std::optional<IniEdit>(std::string_view)>& plan) {
  std::string target = WriteTarget(path);
  if (target.empty()) return false;
  FileHandle lock(open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (lock.get() < 0 || !LockExclusive(lock.get())) return false;

  FileBytes old;
  struct stat info;
  ReadResult read = ReadRegularFile(target, old, &info);
  if (read == ReadResult::Unusable) return false;
  bool exists = read == ReadResult::Read;
  if (exists && access(target.c_str(), W_OK) != 0) return false;

  std::optional<IniEdit> edit = plan(old.view());
  if (!edit) return false;
  if (exists && old.view().substr(edit->at, edit->removed) == edit->inserted) return true;
  return ReplaceFile(target, old.view(), *edit, exists ? &info : nullptr);
}  // the lock goes with its descriptor

std::string LoadIniString(std::string_view fileName, std::string_view section,
                          std::string_view key) {
  FileBytes bytes;
  LoadBytes(fileName, bytes);
  return ReadIniString(bytes.view(), section, key);
}

int32_t LoadIniInteger(std::string_view fileName, std::string_view section, std::string_view key) {
  FileBytes bytes;
  LoadBytes(fileName, bytes);
  return ReadIniInteger(bytes.view(), section, key);
}

bool SaveIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                  std::string_view value) {
  if (!IsWritableIniName(section, key)) return false;
  std::string path = SettingsPathFor(fileName, true);
  if (path.empty()) return false;
  return UpdateSettingsFile(path, [&](std::string_view old) {
    return PlanIniWrite(old, section, key, value);
  });
}

void SetSettingsOverride(std::optional<std::string> path, bool disabled) {
  Override().path = std::move(path);
  Override().disabled = disabled;
}

}  // namespace kv
