// IniFile's primitives on POSIX systems: O_NOFOLLOW, flock, fsync, rename.
#if !defined(_WIN32) && !defined(KVALON_WEB_STORAGE)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "runtime/Platform.h"
#include "settings/IniFileSystem.h"

namespace kv {

namespace {

// An environment variable that holds an absolute directory, or "".
std::string AbsoluteDirFromEnv(const char* name) {
  // A missing variable or a relative value gives "", so a HOME of "~" or "home/u" is ignored;
  // otherwise the result carries a trailing slash from WithSlash.
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return "";
  return WithSlash(value);
}

// The descriptor is kept in OsFile as an intptr_t, and -1 there means no file.
int Fd(const os::OsFile& file) { return static_cast<int>(file.Get()); }

// The identity combines device, inode, size and modification time in nanoseconds, so a file that
// is replaced or rewritten gets a different id. For example, tv_sec 2 and tv_nsec 5 give
// 2000000005.
SettingsFileId IdOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Examples: "a/b.ini" gives "a", "/b.ini" gives "/", and "b.ini" with no slash gives ".".
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

namespace os {

// The handle is set back to -1 so a later Reset, or the destructor after a move, never closes the
// descriptor twice.
void OsFile::Reset() {
  if (handle_ != -1) close(static_cast<int>(handle_));
  handle_ = -1;
}

// Must be read right after the failing call, before another call can change errno.
int LastError() { return errno; }

// Any errno not listed here becomes Failed.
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

bool IsMissing(int error) { return error == ENOENT; }

SettingsFault NameFault(const std::string& path) {
  struct stat st;
  // If lstat fails for any reason, including a missing name, the result is None, and the later
  // open reports its own error. lstat does not follow a link, so a link is seen as itself.
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return SettingsFault::None;
  return S_ISLNK(st.st_mode) ? SettingsFault::Link : SettingsFault::NotRegular;
}

OsFile OpenToRead(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer. O_NOFOLLOW makes a link fail
  // with ELOOP, which FaultOf maps to Link. O_NOCTTY keeps a terminal from becoming the
  // controlling one.
  return OsFile(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
}

OsFile OpenLockFile(const std::string& path) {
  constexpr int flags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  OsFile file(open(path.c_str(), O_RDWR | O_CREAT | flags, 0666));
  // The read-only retry happens only on a permission or read-only refusal. Any other failure, such
  // as ELOOP for a link, is returned with its errno unchanged.
  if (file.Valid() || (errno != EACCES && errno != EPERM && errno != EROFS)) return file;
  // The first reason is saved so that, if the retry also fails, the caller sees why the read-write
  // open was refused.
  int error = errno;
  file = OsFile(open(path.c_str(), O_RDONLY | flags));  // flock needs no write access
  if (!file.Valid()) errno = error;
  return file;
}

// pwrite from offset 0 ignores the file position, and ftruncate then cuts the old tail. For
// example, overwriting 10 bytes with 4 ends with at = 4 and a 4-byte file.
bool Overwrite(const OsFile& file, std::string_view bytes) {
  off_t at = 0;
  for (std::string_view rest = bytes; !rest.empty();) {
    ssize_t put = pwrite(Fd(file), rest.data(), rest.size(), at);
    if (put < 0 && errno == EINTR) continue;
    // A zero-byte write counts as failure, so the loop cannot spin forever.
    if (put <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(put));
    at += put;
  }
  return ftruncate(Fd(file), at) == 0;
}

OsFile CreateNew(const std::string& path) {
  // O_EXCL with O_CREAT fails with EEXIST if any name already stands there, a link included.
  return OsFile(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

SettingsFault CheckOpenFile(const OsFile& file, SettingsFileId& id) {
  struct stat st;
  // fstat works on the descriptor, so the file checked is the one actually opened, not whatever
  // the name points to now. id is written only when the result is None.
  if (fstat(Fd(file), &st) != 0) return FaultOf(errno);
  if (!S_ISREG(st.st_mode)) return SettingsFault::NotRegular;
  if (static_cast<uint64_t>(st.st_size) > SettingsFileLimit) return SettingsFault::TooLarge;
  id = IdOf(st);
  return SettingsFault::None;
}

// access tests write permission on the name using the process's real user and group IDs.
bool MayReplace(const std::string& path, const OsFile&) { return access(path.c_str(), W_OK) == 0; }

bool LeftByAnotherUser(const std::string& path) {
  struct stat st, dir;
  // True only when all three hold: the name exists, it is owned by someone other than the
  // effective user, and its directory has the sticky bit.
  return lstat(path.c_str(), &st) == 0 && st.st_uid != geteuid() &&
         stat(DirectoryOf(path).c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0;
}

LockTry TryLock(const OsFile& file) {
  for (;;) {
    // LOCK_NB makes this a single try. EWOULDBLOCK means Busy; any other error (not EINTR, which
    // retries) is reported as Unsupported.
    if (flock(Fd(file), LOCK_EX | LOCK_NB) == 0) return LockTry::Locked;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? LockTry::Busy : LockTry::Unsupported;
  }
}

bool ReadSome(const OsFile& file, char* data, size_t room, size_t& got) {
  for (;;) {
    // One read only, so got may be less than room; 0 means end of file.
    ssize_t n = read(Fd(file), data, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    got = static_cast<size_t>(n);
    return true;
  }
}

bool WriteAll(const OsFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Writes at the current file position and loops over short writes.
    ssize_t put = write(Fd(file), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

bool Flush(const OsFile& file) { return fsync(Fd(file)) == 0; }

void KeepAccess(const OsFile& replacement, const OsFile& old) {
  struct stat st;
  if (fstat(Fd(old), &st) != 0) return;
  // 07777 copies the setuid, setgid and sticky bits along with the permissions. A failure here is
  // ignored, as is a failure of fchown.
  fchmod(Fd(replacement), st.st_mode & 07777);
  if (st.st_uid != geteuid() || st.st_gid != getegid())
    (void)!fchown(Fd(replacement), st.st_uid, st.st_gid);  // only root can; fine if not
}

bool Replace(const std::string& from, const std::string& to, const std::function<bool()>&) {
  // rename replaces an existing `to` in one step, so other processes see either the old file or
  // the new one.
  return rename(from.c_str(), to.c_str()) == 0;
}

// ENOENT counts as success, so removing the same name twice is harmless.
bool Remove(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

void FlushDirectoryOf(const std::string& path) {
  // The directory is opened read-only only to fsync it, which makes a rename's entry in it
  // durable. A failed open or fsync is ignored.
  OsFile dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) fsync(Fd(dir));
}

void PauseForLock() {
  // 2 ms.
  const timespec pause{0, 2'000'000};
  nanosleep(&pause, nullptr);
}

std::string ShownPath(const std::string& path) { return path; }

}  // namespace os

// Creates `dir` and any missing parents, mode 0700.
int MakeSettingsDirs(const std::string& dir) {
  int error = 0;
  // The search starts at index 1 so the root's own slash makes no prefix.
  // "/home/u/.config/kvalon/" gives mkdir on "/home", "/home/u", "/home/u/.config" and
  // "/home/u/.config/kvalon".
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1))
    if (mkdir(dir.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) error = errno;
  struct stat st;
  // Success is judged only by whether `dir` is a directory at the end, so earlier errors (for
  // example, from parents that exist but are not writable) are dropped. Otherwise the last failing
  // errno is passed on.
  return NoteDirsError(dir, stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : error);
}

SettingsDirs CurrentSettingsDirs() {
  SettingsDirs dirs;
  Platform& platform = CurrentPlatform();
  dirs.executableDir = WithSlash(platform.ExecutableDir());
  dirs.tempDir = WithSlash(platform.TempDir());
  // XDG_CONFIG_HOME wins. Otherwise HOME plus ".config/" is used. If neither is absolute,
  // configDir stays unset.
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
  // lstat does not follow a link, so a link counts as present but not regular, and its id is the
  // link's own.
  if (lstat(path.c_str(), &st) != 0) return state;
  state.present = true;
  state.regular = S_ISREG(st.st_mode);
  state.id = IdOf(st);
  return state;
}

}  // namespace kv
#endif
