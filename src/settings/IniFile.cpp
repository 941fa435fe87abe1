// IniFile: name resolution, the steps of a read and of a rewrite, and the
// words for faults. The system's primitives they use are in
// IniFilePosix.cpp, IniFileWin32.cpp and IniFileWeb.cpp (IniFileSystem.h).
#include "settings/IniFile.h"

#include "runtime/Cp1251.h"
#include "runtime/Core.h"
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
// bytes and one more, to see a file that grew.
bool ReadAll(const os::OsFile& file, std::string& text, uint64_t expected) {
  text.resize(static_cast<size_t>(expected) + 1);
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

// The fault of a file beside the settings file that could not be opened or
// made: another user's in a shared folder, or what the error says.
SettingsFault FaultOfBeside(const std::string& path, int error) {
  return os::LeftByAnotherUser(path) ? SettingsFault::ForeignOwner : os::FaultOf(error);
}

}  // namespace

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
  // Nothing is made beside a link or a directory.
  if (SettingsFault fault = os::NameFault(path); fault != SettingsFault::None)
    return fail(path, fault, 0);

  const std::string lockPath = path + ".lock";
  if (SettingsFault fault = os::NameFault(lockPath); fault != SettingsFault::None)
    return fail(lockPath, fault, 0);
  os::OsFile lock = os::OpenLockFile(lockPath);
  if (!lock.Valid()) {
    int error = os::LastError();
    return fail(lockPath, FaultOfBeside(lockPath, error), error);
  }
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
  std::string* text = editor.Known(now.exists, now.id);
  if (text == nullptr) {
    if (now.exists && !ReadAll(file, now.text, now.id.size)) {
      int error = os::LastError();
      return fail(path, now.text.size() > SettingsFileLimit ? SettingsFault::TooLarge
                                                            : os::FaultOf(error), error);
    }
    text = editor.Take(std::move(now));
  }
  if (!editor.Change(*text)) {
    result.id = now.id;
    return result;
  }

  // The new text goes to "<file>.tmp", then over the file.
  const std::string temporary = path + ".tmp";
  if (SettingsFault fault = os::NameFault(temporary); fault != SettingsFault::None)
    return fail(temporary, fault, 0);
  if (!os::Remove(temporary)) {  // a killed writer's
    int error = os::LastError();
    return fail(temporary, FaultOfBeside(temporary, error), error);
  }
  {
    os::OsFile out = os::CreateNew(temporary);
    if (!out.Valid()) {
      int error = os::LastError();
      return fail(temporary, FaultOfBeside(temporary, error), error);
    }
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
    case SettingsFault::Nowhere: return std::string("нет папки для настроек"_cp);
    case SettingsFault::Link: return std::string("это символическая ссылка"_cp);
    case SettingsFault::NotRegular: return std::string("это не обычный файл"_cp);
    case SettingsFault::TooLarge: return std::string("файл слишком велик"_cp);
    case SettingsFault::NoDirectory: return std::string("нет такой папки"_cp);
    case SettingsFault::Denied: return std::string("нет прав на запись"_cp);
    case SettingsFault::ReadOnly: return std::string("диск только для чтения"_cp);
    case SettingsFault::NoSpace: return std::string("на диске нет места"_cp);
    case SettingsFault::Locked: return std::string("файл занят другой программой"_cp);
    case SettingsFault::ForeignOwner:
      return std::string("файл оставлен другим пользователем в общей папке"_cp);
    case SettingsFault::Failed: break;
  }
  return std::string("ошибка системы "_cp) + IntToText(error);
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

std::string* WholeTextEditor::Take(SettingsRead now) {
  now_ = std::move(now.text);
  return &now_;
}

bool WholeTextEditor::Change(std::string& text) {
  if (intoEmpty_ ? !text.empty() : text == text_) return false;
  text.swap(text_);
  return true;
}

void SetSettingsOverride(std::optional<std::string> path, bool disabled) {
  Override().path = std::move(path);
  Override().disabled = disabled;
}

}  // namespace kv
