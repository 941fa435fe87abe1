// IniFile: name resolution and the words for faults. The file system calls
// are in IniFilePosix.cpp and IniFileWin32.cpp.
#include "settings/IniFile.h"

#include "runtime/Cp1251.h"
#include "runtime/Core.h"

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

bool IsPlainName(std::string_view name) {
  return name.find_first_of("/:") == std::string_view::npos;
}

}  // namespace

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
  RewriteSettingsFile(
      moved, [] { return true; },  // a file someone is writing is no longer missing
      [&](std::string_view now) -> std::optional<std::string> {
        if (!now.empty()) return std::nullopt;
        return read.text;
      });
}

void SetSettingsOverride(std::optional<std::string> path, bool disabled) {
  Override().path = std::move(path);
  Override().disabled = disabled;
}

}  // namespace kv
