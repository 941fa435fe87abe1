// IniFile: where a settings file name points, whole-file reads, and writes
// that replace the file atomically under a lock. The text itself is handled
// by IniText; this layer only moves bytes.
//
// Names. In a file name "\" and "/" both separate directories. Every
// "%tmpdir%" becomes the temporary directory (with a trailing "/"); the text
// put in is not scanned again. "%windir%" and "%sysdir%" name directories
// this platform does not have: such a name points nowhere. Then a name that
// holds neither "/" nor ":" lives in the executable's directory, whatever
// the current directory is; when that directory is not writable (an
// installed copy), in $XDG_CONFIG_HOME/kvalon/ (default ~/.config/kvalon/)
// instead, for reads and writes alike (a save creates that directory, mode
// 0700, when it is missing). Any other name is used as it stands.
// Nothing else is expanded: no environment variables, no "~". An empty name,
// "." and "..", and a name holding a NUL byte point nowhere.
//
// Reads never block and never fail loudly: a missing file, a directory, a
// FIFO, a file larger than SettingsFileLimit or an unreadable one reads as
// no text at all.
//
// Writes. Each write locks "<file>.lock" (flock; created beside the file and
// left there), reads the file, changes its text, writes the new text in full
// to a temporary file in the same directory and renames it over the file.
// A crash or a kill at any moment therefore leaves the old file or the new
// one, and two running copies of the program never lose each other's
// entries. The file keeps its permission bits; a symbolic link is followed
// and its target replaced. A write is dropped, leaving everything as it was,
// when the file cannot be changed: the directory is missing or read-only,
// the name is a directory or another non-regular file, the file is not
// writable or is over the size limit, or the lock cannot be had within a
// second.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/IniText.h"

namespace kv {

// Files larger than this are treated as unreadable and never rewritten.
constexpr uint64_t SettingsFileLimit = uint64_t{512} << 20;

// The directories a file name can resolve to.
struct SettingsDirs {
  std::string executableDir;          // ends with "/"
  std::string tempDir;                // ends with "/"
  std::string configDir;              // ends with "/"; "" when unknown
  bool executableDirWritable = true;  // false: plain names go to configDir
};

// The directories of this run: the installed platform's executable and
// temporary directories, $XDG_CONFIG_HOME/kvalon/ (when absolute) or
// $HOME/.config/kvalon/, and whether the executable's directory is writable.
SettingsDirs CurrentSettingsDirs();

// The path a file name points to under `dirs`, as described above; "" when
// it points nowhere.
std::string ResolveSettingsPath(std::string_view name, const SettingsDirs& dirs);

// The whole content of the file at `path`; nullopt when there is none to be
// had (see Reads above).
std::optional<std::string> ReadSettingsFile(const std::string& path);

// Replaces the file at `path` atomically by its text with plan(old text)
// applied, where a missing file has the empty text. When `plan` returns
// nullopt the write is dropped; when its edit changes nothing the file is
// left untouched. Returns false when the write was dropped. The file's
// directory must exist.
bool UpdateSettingsFile(const std::string& path,
                        const std::function<std::optional<IniEdit>(std::string_view)>& plan);

// What ElIni calls. Each resolves `fileName` (or takes the override below),
// then reads or writes through IniText. Loads give "" or 0 when anything is
// missing; a save that cannot be done returns false and changes nothing.
std::string LoadIniString(std::string_view fileName, std::string_view section,
                          std::string_view key);
int32_t LoadIniInteger(std::string_view fileName, std::string_view section, std::string_view key);
bool SaveIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                  std::string_view value);

// For the command-line tool: with `path` set, every settings file of the run
// is that file, whatever the element's file name (--settings FILE); with
// `disabled` set, no settings file is touched at all: loads give "" or 0 and
// saves are dropped. SetSettingsOverride(std::nullopt, false) goes back to
// resolving names.
void SetSettingsOverride(std::optional<std::string> path, bool disabled);

}  // namespace kv
