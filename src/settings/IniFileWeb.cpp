// IniFile's primitives in the browser: every file is an item of the page's
// localStorage, "kvalon:" followed by its path, holding its bytes one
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
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <vector>

#include "settings/IniFileSystem.h"

// The length of the item `key` (bytes, `keyLength` of them), kept by the
// page for kv_storage_take; -1 when there is no such item, -2 when the
// page may not use its storage (turned off, or no localStorage at all).
EM_JS(int, kv_storage_fetch, (const char* key, int keyLength), {
  try {
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
    var text = globalThis.localStorage.getItem(name);
    Module["kvFetched"] = text;
    return text === null ? -1 : text.length;
  } catch (e) {
    return -2;
  }
});

// Copies the item fetched last into `out`, one byte per character.
EM_JS(void, kv_storage_take, (char* out), {
  var text = Module["kvFetched"];
  for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
  Module["kvFetched"] = null;
});

// Sets the item `key` to `length` bytes at `data`: 0 when set, 2 when the
// storage is refused, 3 when it is full (setItem throws QuotaExceededError).
EM_JS(int, kv_storage_set, (const char* key, int keyLength, const char* data, int length), {
  var storage;
  try {
    storage = globalThis.localStorage;
  } catch (e) {
    return 2;
  }
  if (!storage) return 2;
  var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
  var parts = [];
  for (var at = 0; at < length; at += 8192) {
    var end = Math.min(length, at + 8192);
    parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + at, data + end)));
  }
  try {
    storage.setItem(name, parts.join(""));
    return 0;
  } catch (e) {
    return e && e.name === "SecurityError" ? 2 : 3;
  }
});

// Removes the item `key`: 0 when it is gone, 2 when the storage is refused.
EM_JS(int, kv_storage_remove, (const char* key, int keyLength), {
  try {
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
    globalThis.localStorage.removeItem(name);
    return 0;
  } catch (e) {
    return 2;
  }
});

namespace kv {

namespace {

// The errors of this layer, as LastError gives them.
// Refused and Full are the codes kv_storage_set gives back.
enum WebError : int { NoError, Missing, Refused, Full, Exists, NotOpen };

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
  std::string key = ItemKey(path);
  int length = kv_storage_fetch(key.data(), static_cast<int>(key.size()));
  if (length < 0) {
    lastError = length == -1 ? Missing : Refused;
    return false;
  }
  bytes.resize(static_cast<size_t>(length));
  kv_storage_take(bytes.data());
  return true;
}

bool Store(const std::string& path, std::string_view bytes) {
  std::string key = ItemKey(path);
  int error = kv_storage_set(key.data(), static_cast<int>(key.size()), bytes.data(),
                             static_cast<int>(bytes.size()));
  if (error != 0) lastError = error;
  return error == 0;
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
  std::string key = ItemKey(path);
  if (kv_storage_remove(key.data(), static_cast<int>(key.size())) == 0) return true;
  lastError = Refused;
  return false;
}

void FlushDirectoryOf(const std::string&) {}

void PauseForLock() {}

std::string ShownPath(const std::string& path) { return path; }

}  // namespace os

void MakeSettingsDirs(const std::string&) {}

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

}  // namespace kv
#endif
