// IniFile's primitives in the browser: every file is an item of the page's
// storage (PageStorage.h: localStorage, which the browser front end
// installs), "kvalon:" followed by its path, holding its bytes one
// character per byte (codes 0 to 255, so Windows-1251 text stays exact).
//
// An open file is a buffer in a small table. A new file ("<file>.tmp")
// stays in memory until Replace moves it into its item with one setItem,
// which the page sees whole or not at all. The page has one thread and
// tabs cannot wait for each other, so the lock is always had at once; the
// identity of a file is its size and a hash of its bytes, so a file that
// another tab replaced is told from the one read. No directories: names
// need none, and nothing is a link.
#ifdef KVALON_WEB_STORAGE
#include <algorithm>
#include <map>
#include <vector>

#include "settings/IniFileSystem.h"
#include "settings/PageStorage.h"

namespace kv {

namespace {

// The errors of this layer, as LastError gives them.
enum WebError : int { NoError, Missing, Refused, Full, Exists, NotOpen };

PageStorage* installedStorage = nullptr;

int ErrorOf(PageStorage::Outcome outcome) {
  switch (outcome) {
    case PageStorage::Outcome::Done: return NoError;
    case PageStorage::Outcome::Missing: return Missing;
    case PageStorage::Outcome::Full: return Full;
    case PageStorage::Outcome::Refused: break;
  }
  return Refused;
}

int lastError = NoError;

// A file open in this page.
struct WebFile {
  bool used = false;
  bool creating = false;  // made by CreateNew: kept in memory when closed
  std::string path;
  std::string bytes;
  size_t position = 0;  // of the next read
};

std::vector<WebFile>& Table() {
  static std::vector<WebFile> table;
  return table;
}

// New files, closed and not yet moved into an item, by path.
std::map<std::string, std::string>& NewFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

WebFile* Open(const os::OsFile& file) {
  std::vector<WebFile>& table = Table();
  intptr_t at = file.Get();
  if (at < 0 || static_cast<size_t>(at) >= table.size() || !table[at].used) return nullptr;
  return &table[at];
}

os::OsFile Add(const std::string& path, std::string bytes, bool creating) {
  std::vector<WebFile>& table = Table();
  size_t at = 0;
  while (at < table.size() && table[at].used) ++at;
  if (at == table.size()) table.emplace_back();
  table[at] = {true, creating, path, std::move(bytes), 0};
  return os::OsFile(static_cast<intptr_t>(at));
}

std::string ItemKey(const std::string& path) { return "kvalon:" + path; }

// The bytes of the file at `path`: a new file in memory, or its item.
// False with lastError set when there is none or the storage is refused.
bool Fetch(const std::string& path, std::string& bytes) {
  if (auto file = NewFiles().find(path); file != NewFiles().end()) {
    bytes = file->second;
    return true;
  }
  const int error = installedStorage != nullptr ? ErrorOf(installedStorage->Get(ItemKey(path), bytes))
                                                : Refused;
  if (error != NoError) lastError = error;
  return error == NoError;
}

bool Store(const std::string& path, std::string_view bytes) {
  const int error = installedStorage != nullptr ? ErrorOf(installedStorage->Set(ItemKey(path), bytes))
                                                : Refused;
  if (error != NoError) lastError = error;
  return error == NoError;
}

// FNV-1a: enough to tell one text of a file from another.
uint64_t HashOf(std::string_view bytes) {
  uint64_t hash = 14695981039346656037u;
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

SettingsFileId IdOf(std::string_view bytes) { return {0, HashOf(bytes), bytes.size(), 0}; }

}  // namespace

namespace os {

void OsFile::Reset() {
  if (WebFile* file = Open(*this)) {
    if (file->creating) NewFiles()[file->path] = std::move(file->bytes);
    *file = WebFile();
  }
  handle_ = -1;
}

int LastError() { return lastError; }

SettingsFault FaultOf(int error) {
  switch (error) {
    case Missing: return SettingsFault::NoDirectory;
    case Refused: return SettingsFault::Denied;
    case Full: return SettingsFault::NoSpace;
    default: return SettingsFault::Failed;
  }
}

bool IsMissing(int error) { return error == Missing; }

SettingsFault NameFault(const std::string&) { return SettingsFault::None; }

OsFile OpenToRead(const std::string& path) {
  std::string bytes;
  if (!Fetch(path, bytes)) return OsFile();
  return Add(path, std::move(bytes), false);
}

OsFile OpenLockFile(const std::string& path) { return Add(path, "", false); }

bool Overwrite(const OsFile&, std::string_view) { return false; }  // tabs keep no versions

OsFile CreateNew(const std::string& path) {
  std::string bytes;
  if (Fetch(path, bytes)) {
    lastError = Exists;
    return OsFile();
  }
  if (lastError != Missing) return OsFile();
  return Add(path, "", true);
}

SettingsFault CheckOpenFile(const OsFile& file, SettingsFileId& id) {
  const WebFile* open = Open(file);
  if (open == nullptr) return SettingsFault::Failed;
  if (open->bytes.size() > SettingsFileLimit) return SettingsFault::TooLarge;
  id = IdOf(open->bytes);
  return SettingsFault::None;
}

bool MayReplace(const std::string&, const OsFile&) { return true; }

bool LeftByAnotherUser(const std::string&) { return false; }

LockTry TryLock(const OsFile&) { return LockTry::Locked; }

bool ReadSome(const OsFile& file, char* data, size_t room, size_t& got) {
  WebFile* open = Open(file);
  if (open == nullptr) {
    lastError = NotOpen;
    return false;
  }
  got = std::min(room, open->bytes.size() - open->position);
  open->bytes.copy(data, got, open->position);
  open->position += got;
  return true;
}

bool WriteAll(const OsFile& file, std::string_view bytes) {
  WebFile* open = Open(file);
  if (open == nullptr || !open->creating) {
    lastError = NotOpen;
    return false;
  }
  open->bytes.append(bytes);
  return true;
}

bool Flush(const OsFile&) { return true; }

void KeepAccess(const OsFile&, const OsFile&) {}

bool Replace(const std::string& from, const std::string& to, const std::function<bool()>&) {
  std::string bytes;
  if (!Fetch(from, bytes) || !Store(to, bytes)) return false;
  return Remove(from);
}

bool Remove(const std::string& path) {
  if (NewFiles().erase(path) != 0) return true;
  if (installedStorage != nullptr &&
      installedStorage->Remove(ItemKey(path)) == PageStorage::Outcome::Done)
    return true;
  lastError = Refused;
  return false;
}

void FlushDirectoryOf(const std::string&) {}

void PauseForLock() {}

std::string ShownPath(const std::string& path) { return path; }

}  // namespace os

int MakeSettingsDirs(const std::string&) { return 0; }

SettingsDirs CurrentSettingsDirs() {
  SettingsDirs dirs;
  dirs.executableDir = "/";
  dirs.tempDir = "/tmp/";
  dirs.executableDirWritable = true;
  return dirs;
}

SettingsFileState ProbeSettingsFile(const std::string& path) {
  SettingsFileState state;
  std::string bytes;
  if (!Fetch(path, bytes)) return state;
  state.present = true;
  state.regular = true;
  state.id = IdOf(bytes);
  return state;
}

void SetPageStorage(PageStorage* storage) { installedStorage = storage; }

}  // namespace kv
#endif
