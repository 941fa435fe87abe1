// IniFile: name resolution, the steps of a read and of a rewrite, and the
// words for faults. The system's primitives they use are in
// IniFilePosix.cpp, IniFileWin32.cpp and IniFileWeb.cpp (IniFileSystem.h).
#include "settings/IniFile.h"

#include <charconv>
#include <mutex>

#include "runtime/Cp1251.h"
#include "runtime/Core.h"
#include "runtime/Language.h"
#include "settings/IniFileSystem.h"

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

bool IsPlainName(std::string_view name) {
  return name.find_first_of("/:") == std::string_view::npos;
}

// Reads the rest of `file` into `text`, which is given room for `expected`
// bytes and one more, to see a file that grew, and room to grow: an edit
// that lengthens the text changes it in place instead of copying it.
bool ReadAll(const os::OsFile& file, std::string& text, uint64_t expected) {
  const size_t size0 = static_cast<size_t>(std::min(expected, uint64_t{SettingsFileLimit}));
  text.clear();
  text.reserve(size0 + size0 / 64 + 4096);
  text.resize(size0 + 1);
  size_t size = 0;
  for (;;) {
    if (size == text.size()) {  // the file grew while being read
      if (size > SettingsFileLimit) return false;
      text.resize(size * 2);
    }
    size_t got = 0;
    if (!os::ReadSome(file, text.data() + size, text.size() - size, got)) return false;
    if (got == 0) break;
    size += got;
  }
  text.resize(size);
  return true;
}

// Opens `path` and reads it whole into `read`, leaving the file open in
// `file` (for the permissions of its replacement).
void ReadInto(const std::string& path, SettingsRead& read, os::OsFile& file) {
  read.fault = os::NameFault(path);
  if (read.fault != SettingsFault::None) return;
  file = os::OpenToRead(path);
  if (!file.Valid()) {
    int error = os::LastError();
    if (!os::IsMissing(error)) read.fault = os::FaultOf(error), read.error = error;
    return;
  }
  read.fault = os::CheckOpenFile(file, read.id);
  if (read.fault != SettingsFault::None) return;
  if (!ReadAll(file, read.text, read.id.size)) {
    int error = os::LastError();
    read.fault = read.text.size() > SettingsFileLimit ? SettingsFault::TooLarge
                                                      : os::FaultOf(error);
    read.error = error;
    read.text = std::string();
    return;
  }
  read.exists = true;
}

// The folder of `path`, without its last "/".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What the folder does to a file that could not be made in it: none
// when the folder is there and the error is not one of the folder's.
SettingsFault FolderFault(int error) {
  SettingsFault fault = os::FaultOf(error);
  if (fault == SettingsFault::NoDirectory || fault == SettingsFault::Denied ||
      fault == SettingsFault::ReadOnly)
    return fault;
  return SettingsFault::None;
}

// The versions in the open lock file, from its start; unknown when they
// cannot be read whole.
SettingsVersions ReadVersionsOf(const os::OsFile& lock) {
  constexpr size_t limit = size_t{1} << 20;
  std::string bytes(4096, '\0');
  size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size >= limit) return {};
      bytes.resize(size * 2);
    }
    size_t got = 0;
    if (!os::ReadSome(lock, bytes.data() + size, bytes.size() - size, got)) return {};
    if (got == 0) break;
    size += got;
  }
  bytes.resize(size);
  return DecodeSettingsVersions(bytes);
}

// FNV-1a over the record's fields and lines.
uint64_t HashOf(std::string_view bytes) {
  uint64_t hash = 14695981039346656037u;
  for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

constexpr std::string_view kVersionsMark = "kvalon-versions ";

}  // namespace

std::string EncodeSettingsVersions(const SettingsVersions& versions) {
  std::string fields;
  for (uint64_t n : {versions.generation, versions.whole, versions.written.device,
                     versions.written.inode, versions.written.size,
                     static_cast<uint64_t>(versions.written.modified)})
    fields.append(std::to_string(n)).append(" ");
  std::string lines;
  for (const auto& [folded, generation] : versions.keys) {
    // "section\nkey\n" as "section]key": a section that can be written
    // holds no "]", a key no line break.
    size_t split = folded.find('\n');
    if (split == std::string::npos || folded.back() != '\n') continue;
    lines.append(std::to_string(generation)).append(" ");
    lines.append(folded, 0, split).append("]");
    lines.append(folded, split + 1, folded.size() - split - 2).append("\n");
  }
  uint64_t hash = HashOf(fields + lines);
  return std::string(kVersionsMark) + fields + std::to_string(hash) + "\n" + lines;
}

SettingsVersions DecodeSettingsVersions(std::string_view bytes) {
  SettingsVersions versions;
  if (bytes.empty()) {  // a lock file that no counted write has used
    versions.known = true;
    return versions;
  }
  if (!bytes.starts_with(kVersionsMark)) return versions;
  bytes.remove_prefix(kVersionsMark.size());
  size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return versions;
  std::string_view header = bytes.substr(0, end), lines = bytes.substr(end + 1);
  uint64_t numbers[7];
  std::string_view rest = header;
  for (uint64_t& n : numbers) {
    auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (error != std::errc()) return versions;
    rest.remove_prefix(static_cast<size_t>(next - rest.data()));
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  if (!rest.empty()) return versions;
  std::string_view fields = header.substr(0, header.rfind(' ') + 1);
  std::string hashed(fields);
  hashed.append(lines);
  if (HashOf(hashed) != numbers[6]) return versions;
  while (!lines.empty()) {
    size_t eol = lines.find('\n');
    if (eol == std::string_view::npos) return versions;
    std::string_view line = lines.substr(0, eol);
    lines.remove_prefix(eol + 1);
    uint64_t generation = 0;
    auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), generation);
    size_t space = static_cast<size_t>(next - line.data());
    size_t split = line.find(']');
    if (error != std::errc() || space >= line.size() || line[space] != ' ' ||
        split == std::string_view::npos || split < space)
      return versions;
    std::string folded(line.substr(space + 1, split - space - 1));
    folded.append("\n").append(line.substr(split + 1)).append("\n");
    versions.keys[folded] = generation;
  }
  versions.generation = numbers[0];
  versions.whole = numbers[1];
  versions.written = {numbers[2], numbers[3], numbers[4], static_cast<int64_t>(numbers[5])};
  versions.known = true;
  return versions;
}

SettingsVersions ReadSettingsVersions(const std::string& path) {
  const std::string lockPath = path + ".lock";
  if (os::NameFault(lockPath) != SettingsFault::None) return {};
  os::OsFile lock = os::OpenToRead(lockPath);
  if (!lock.Valid()) {
    SettingsVersions none;
    none.known = os::IsMissing(os::LastError());  // no counted write yet
    return none;
  }
  SettingsFileId id;
  if (os::CheckOpenFile(lock, id) != SettingsFault::None) return {};
  return ReadVersionsOf(lock);
}

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

SettingsRead ReadSettingsText(const std::string& path) {
  SettingsRead read;
  os::OsFile file;
  ReadInto(path, read, file);
  return read;
}

SettingsWrite RewriteSettingsFile(const std::string& path, const std::function<bool()>& expired,
                                  SettingsEditor& editor) {
  SettingsWrite result;
  auto fail = [&](const std::string& culprit, SettingsFault fault, int error) {
    result.fault = fault;
    result.error = error;
    result.culprit = culprit;
    return result;
  };
  // A file beside the settings file that could not be opened or made:
  // another user's in a shared folder; the folder, when the file is not
  // there and the folder is missing or takes no files; else what the
  // error says of the file.
  auto failBeside = [&](const std::string& beside, int error) {
    if (os::LeftByAnotherUser(beside)) return fail(beside, SettingsFault::ForeignOwner, error);
    SettingsFault fault = FolderFault(error);
    if (fault != SettingsFault::None && !ProbeSettingsFile(beside).present) {
      std::string folder = FolderOf(beside);
      if (!ProbeSettingsFile(folder).present) fault = SettingsFault::NoDirectory;
      result.folder = true;
      return fail(folder, fault, error);
    }
    return fail(beside, os::FaultOf(error), error);
  };
  // Nothing is made beside a link or a directory.
  if (SettingsFault fault = os::NameFault(path); fault != SettingsFault::None)
    return fail(path, fault, 0);

  const std::string lockPath = path + ".lock";
  if (SettingsFault fault = os::NameFault(lockPath); fault != SettingsFault::None)
    return fail(lockPath, fault, 0);
  os::OsFile lock = os::OpenLockFile(lockPath);
  if (!lock.Valid()) return failBeside(lockPath, os::LastError());
  SettingsFileId lockId;
  if (SettingsFault fault = os::CheckOpenFile(lock, lockId); fault != SettingsFault::None)
    return fail(lockPath, fault, 0);
  for (;;) {
    os::LockTry got = os::TryLock(lock);
    if (got != os::LockTry::Busy) break;
    if (expired()) return fail(path, SettingsFault::Locked, 0);
    os::PauseForLock();
  }

  // The file as it stands now: the editor's text when it is still that.
  SettingsRead now;
  os::OsFile file;
  now.fault = os::NameFault(path);
  if (now.fault == SettingsFault::None) {
    file = os::OpenToRead(path);
    if (file.Valid()) {
      now.fault = os::CheckOpenFile(file, now.id);
      now.exists = now.fault == SettingsFault::None;
      if (now.exists && !os::MayReplace(path, file)) now.fault = SettingsFault::Denied;
    } else if (int error = os::LastError(); !os::IsMissing(error)) {
      now.fault = os::FaultOf(error), now.error = error;
    }
  }
  if (now.fault != SettingsFault::None) return fail(path, now.fault, now.error);
  SettingsVersions versions = ReadVersionsOf(lock);
  std::string* text = editor.Known(now.exists, now.id);
  if (text == nullptr) {
    text = &editor.ReadInto();
    if (!now.exists) {
      text->clear();
    } else if (!ReadAll(file, *text, now.id.size)) {
      int error = os::LastError();
      now.fault = text->size() > SettingsFileLimit ? SettingsFault::TooLarge : os::FaultOf(error);
      now.error = error;
      now.exists = false;
      *text = std::string();
      editor.Took(now);
      return fail(path, now.fault, error);
    }
    editor.Took(now);
  }
  if (!editor.Change(*text, versions, now.exists ? now.id : SettingsFileId{})) {
    result.id = now.id;
    return result;
  }

  // The new text goes to "<file>.tmp", then over the file.
  const std::string temporary = path + ".tmp";
  if (SettingsFault fault = os::NameFault(temporary); fault != SettingsFault::None)
    return fail(temporary, fault, 0);
  if (!os::Remove(temporary)) return failBeside(temporary, os::LastError());  // a killed writer's
  {
    os::OsFile out = os::CreateNew(temporary);
    if (!out.Valid()) return failBeside(temporary, os::LastError());
    bool written = os::WriteAll(out, *text);
    if (written && file.Valid()) os::KeepAccess(out, file);
    if (!written || !os::Flush(out)) {
      int error = os::LastError();
      out.Reset();
      os::Remove(temporary);
      return fail(path, os::FaultOf(error), error);
    }
  }
  file.Reset();  // Windows replaces no file that is open
  if (!os::Replace(temporary, path, expired)) {
    int error = os::LastError();
    os::Remove(temporary);
    return fail(path, os::FaultOf(error), error);
  }
  os::FlushDirectoryOf(path);
  result.id = ProbeSettingsFile(path).id;
  if (versions.raised) {  // a lock file open to read only keeps the old record
    versions.written = result.id;
    result.versionsKept = os::Overwrite(lock, EncodeSettingsVersions(versions));
  }
  return result;
}  // the lock goes with its file

std::string ShownSettingsPath(const std::string& path) { return os::ShownPath(path); }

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
      const std::string& dir = rest.starts_with(windir) ? dirs.windowsDir : dirs.systemDir;
      if (dir.empty()) return "";
      path += WithSlash(dir);
      i += windir.size() - 1;  // both markers are as long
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
  SettingsRead read = ReadSettingsText(path);
  if (!read.exists) return std::nullopt;
  return std::move(read.text);
}

std::string SettingsFaultText(SettingsFault fault, int error) {
  switch (fault) {
    case SettingsFault::None: return "";
    case SettingsFault::Nowhere: return std::string(Translated("нет папки для настроек"_cp));
    case SettingsFault::Link: return std::string(Translated("это символическая ссылка"_cp));
    case SettingsFault::NotRegular: return std::string(Translated("это не обычный файл"_cp));
    case SettingsFault::TooLarge: return std::string(Translated("файл слишком велик"_cp));
    case SettingsFault::NoDirectory: return std::string(Translated("нет такой папки"_cp));
    case SettingsFault::Denied: return std::string(Translated("нет прав на запись"_cp));
    case SettingsFault::ReadOnly: return std::string(Translated("диск только для чтения"_cp));
    case SettingsFault::NoSpace: return std::string(Translated("на диске нет места"_cp));
    case SettingsFault::Locked: return std::string(Translated("файл занят другой программой"_cp));
    case SettingsFault::ForeignOwner:
      return std::string(Translated("файл оставлен другим пользователем в общей папке"_cp));
    case SettingsFault::Failed: break;
  }
  return std::string(Translated("ошибка системы "_cp)) + IntToText(error);
}

std::string_view InstalledProgramDir() {
#ifdef KVALON_INSTALLED_BINDIR
  return KVALON_INSTALLED_BINDIR "/";
#else
  return "";
#endif
}

std::string SettingsPathFor(std::string_view fileName, bool forWriting) {
  const SettingsOverride& state = Override();
  if (state.disabled) return "";
  if (state.path) return *state.path;
  SettingsDirs dirs = CurrentSettingsDirs();
  // Installed, the program's folder is the system's, also when the user
  // (root) could write into it.
  if (!InstalledProgramDir().empty() && dirs.executableDir == InstalledProgramDir())
    dirs.executableDirWritable = false;
  std::string path = ResolveSettingsPath(fileName, dirs);
  if (forWriting && !path.empty() && !dirs.executableDirWritable &&
      path.compare(0, dirs.configDir.size(), dirs.configDir) == 0)
    MakeSettingsDirs(dirs.configDir);
  return path;
}

bool SettingsDisabled() { return Override().disabled; }

void AdoptSettingsBesideProgram(std::string_view fileName) {
  const SettingsOverride& state = Override();
  if (state.disabled || state.path || !IsPlainName(fileName)) return;
  SettingsDirs dirs = CurrentSettingsDirs();
  if (dirs.executableDirWritable || dirs.configDir.empty() ||
      dirs.executableDir == InstalledProgramDir())
    return;
  const std::string beside = WithSlash(dirs.executableDir) + std::string(fileName);
  const std::string moved = ResolveSettingsPath(fileName, dirs);
  if (moved.empty() || moved == beside || ProbeSettingsFile(moved).present) return;
  SettingsRead read = ReadSettingsText(beside);
  if (!read.exists || read.fault != SettingsFault::None) return;
  MakeSettingsDirs(dirs.configDir);
  // Fills the moved file only while it is still empty: a file someone has
  // written meanwhile is no longer the user's first start there.
  WholeTextEditor copy(std::move(read.text), true);
  RewriteSettingsFile(moved, [] { return true; }, copy);
}

bool WholeTextEditor::Change(std::string& text, SettingsVersions& versions,
                             const SettingsFileId&) {
  if (intoEmpty_ ? !text.empty() : text == text_) return false;
  text.swap(text_);
  versions.RaiseAll();
  return true;
}

namespace {

std::mutex dirsErrorsMutex;
std::map<std::string, int> dirsErrors;  // by folder, without a last "/"

std::string WithoutSlash(std::string dir) {
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

int NoteDirsError(const std::string& dir, int error) {
  std::lock_guard lock(dirsErrorsMutex);
  dirsErrors[WithoutSlash(dir)] = error;
  return error;
}

int SettingsDirsError(const std::string& dir) {
  std::lock_guard lock(dirsErrorsMutex);
  auto at = dirsErrors.find(WithoutSlash(dir));
  return at == dirsErrors.end() ? 0 : at->second;
}

void SetSettingsOverride(std::optional<std::string> path, bool disabled) {
  Override().path = std::move(path);
  Override().disabled = disabled;
}

}  // namespace kv
