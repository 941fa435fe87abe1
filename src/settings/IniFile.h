// IniFile: where a settings file name points, whole-file reads, and writes
// that replace the file atomically under a lock. The text itself is handled
// by IniText; this layer only moves bytes.
//
// Names. In a file name "\" and "/" both separate directories. Every
// "%tmpdir%" becomes the temporary directory, every "%windir%" the Windows
// directory and every "%sysdir%" the system directory (each with a trailing
// "/"); the text put in is not scanned again. Only Windows has the last
// two: elsewhere, as when a directory is unknown, such a name points
// nowhere. Then a name that holds neither "/" nor ":" lives in the
// executable's directory, whatever the current directory is; when no file
// can be made there (an installed copy), in $XDG_CONFIG_HOME/kvalon/
// (default ~/.config/kvalon/), on Windows %APPDATA%\kvalon\, instead, for
// reads and writes alike (a save creates that directory, mode 0700, when it
// is missing). Any other name is used as it stands.
// Nothing else is expanded: no environment variables, no "~". An empty name,
// "." and "..", and a name holding a NUL byte point nowhere.
//
// Reads and writes never follow a symbolic link (or any other reparse
// point, such as a junction, on Windows) and touch nothing but a regular
// file: a link, a directory, a FIFO or a device as the name, or a file
// larger than SettingsFileLimit, is unusable (reads find no text, writes
// are refused) and never blocks. The same holds for "<file>.lock" and
// "<file>.tmp": a write refused because of one of them names that file.
//
// Writes. Each write locks "<file>.lock" (flock; LockFileEx on Windows;
// created beside the file and left there), reads the file, changes its
// text, writes the new text in full to "<file>.tmp" in the same directory
// (one name, under the lock, so a killed writer leaves at most that one
// file, which the next write replaces), flushes it to the disk and renames
// it over the file (MoveFileExW, write-through, on Windows, tried again
// while another program has the file open to read it), then flushes the
// directory. The new text is written from the caller's memory of the
// file, so a rewrite needs no second copy of it. A crash, a kill or a power cut at any moment therefore
// leaves the old file or the new one. On POSIX systems the file keeps its
// permission bits; on Windows a read-only file is not rewritten. Waiting
// for the lock is bounded by the caller.
//
// In the browser (built with KVALON_WEB_STORAGE) every file is an item of
// the page's localStorage, the executable's directory is "/" and the
// temporary one "/tmp/" (IniFileWeb.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>


namespace kv {

// Files larger than this are treated as unreadable and never rewritten.
constexpr uint64_t SettingsFileLimit = uint64_t{512} << 20;

// The directories a file name can resolve to.
struct SettingsDirs {
  std::string executableDir;          // ends with "/"
  std::string tempDir;                // ends with "/"
  std::string configDir;              // ends with "/"; "" when unknown
  bool executableDirWritable = true;  // false: plain names go to configDir
  std::string windowsDir;             // ends with "/"; "" when unknown or not Windows
  std::string systemDir;              // ends with "/"; "" when unknown or not Windows
};

// The directories of this run: the installed platform's executable and
// temporary directories, $XDG_CONFIG_HOME/kvalon/ (when absolute) or
// $HOME/.config/kvalon/ (%APPDATA%\kvalon\ on Windows), whether the
// platform can make files in the executable's directory, and on Windows
// the Windows and system directories.
SettingsDirs CurrentSettingsDirs();

// The path a file name points to under `dirs`, as described above; "" when
// it points nowhere.
std::string ResolveSettingsPath(std::string_view name, const SettingsDirs& dirs);

// Why a settings file could not be read or written.
enum class SettingsFault : uint8_t {
  None,
  Nowhere,      // the name points nowhere (no directory for settings)
  Link,         // the name is a symbolic link
  NotRegular,   // a directory, a FIFO, a device, ...
  TooLarge,     // larger than SettingsFileLimit
  NoDirectory,  // the file's directory is missing
  Denied,       // no permission for the file or its directory
  ReadOnly,     // a read-only file system
  NoSpace,      // the disk or the quota is full
  Locked,       // another program kept the lock
  ForeignOwner, // left by another user in a folder shared by several users
  Failed,       // any other error of the system (`error` holds errno, or
                //   GetLastError on Windows)
};

// Tells a file from its replacement: device, inode, size, modification time.
struct SettingsFileId {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0;  // nanoseconds
  bool operator==(const SettingsFileId&) const = default;
};

struct SettingsRead {
  SettingsFault fault = SettingsFault::None;
  int error = 0;
  bool exists = false;  // false: no file (fault None) or an unusable one
  std::string text;
  SettingsFileId id;
};

// What is at `path` now, without following a link.
struct SettingsFileState {
  bool present = false;  // something is there
  bool regular = false;  // and it is a regular file
  SettingsFileId id;     // of what is there
};
SettingsFileState ProbeSettingsFile(const std::string& path);

// Reads the file at `path` whole. A missing file is no fault.
SettingsRead ReadSettingsText(const std::string& path);

// The whole content of the file at `path`; nullopt when there is none to be
// had.
std::optional<std::string> ReadSettingsFile(const std::string& path);

struct SettingsWrite {
  SettingsFault fault = SettingsFault::None;
  int error = 0;
  std::string culprit;  // with a fault: the file in the way (the file
                        //   itself, "<file>.lock" or "<file>.tmp"), or the
                        //   folder, when the file could not be made in it
  bool folder = false;  // the culprit is the file's folder
  SettingsFileId id;    // the file's identity afterwards
  bool versionsKept = false;  // the raised versions are in the lock file
};

// Versions. Beside the lock, "<file>.lock" holds what the programs of this
// system know of the writes they made: a generation raised by every write
// that changed a key, the generation of each key's last such write, and
// the file as the last of them left it. A change made when a key had
// generation g was overwritten later by another copy exactly when the key
// has another generation now, whatever the values; a file that is not the
// one the last counted write left was written since by a program that
// keeps no versions (an editor, the user). Only writes under the lock
// change the record; it is read without the lock, so a torn record is
// told by its checksum and read as unknown.
struct SettingsVersions {
  bool known = false;       // read whole (a missing or empty lock file: nothing written yet)
  uint64_t generation = 0;
  SettingsFileId written;   // the file after the last counted write
  uint64_t whole = 0;        // the last write that replaced the whole text
  std::map<std::string, uint64_t> keys;  // by "section\nkey\n", ASCII small, blanks trimmed
  bool raised = false;      // raised since the record was read

  uint64_t Of(const std::string& folded) const {
    auto at = keys.find(folded);
    return std::max(whole, at == keys.end() ? 0 : at->second);
  }
  void Raise(const std::string& folded) {
    keys[folded] = ++generation;
    raised = true;
  }
  void RaiseAll() {
    keys.clear();
    whole = ++generation;
    raised = true;
  }
};

// The versions kept beside the settings file at `path`, read without the
// lock; `known` false when the record cannot be read whole.
SettingsVersions ReadSettingsVersions(const std::string& path);

// The record's bytes, and back (`known` false for bytes that are no whole
// record; no bytes at all are a whole record of nothing).
std::string EncodeSettingsVersions(const SettingsVersions& versions);
SettingsVersions DecodeSettingsVersions(std::string_view bytes);

// What a rewrite asks of its caller, under the lock. The caller keeps the
// text, so a file is never held twice: a rewrite changes the caller's text
// in place and writes it out from there.
class SettingsEditor {
 public:
  virtual ~SettingsEditor() = default;
  // The caller's text when it is the file as it stands now (`exists`, `id`);
  // nullptr when the file must be read.
  virtual std::string* Known(bool exists, const SettingsFileId& id) = 0;
  // Where the file's text is to be read to: the caller's own string, whose
  // old content it may drop (its room is used again, so the old and the new
  // text are never held at once).
  virtual std::string& ReadInto() = 0;
  // The text has been read into ReadInto()'s string (empty for a missing
  // file); `read` tells the rest, its text left empty.
  virtual void Took(const SettingsRead& read) = 0;
  // Changes the text in place, raising in `versions` every key it changes;
  // false when it changed nothing. `now` is the file's identity (all
  // zero for none).
  virtual bool Change(std::string& text, SettingsVersions& versions,
                      const SettingsFileId& now) = 0;
};

// An editor that puts a whole new text in place of the file's: with
// `intoEmpty` only while the file is empty (or missing), else whenever the
// file holds another text. Every key counts as changed: the versions are
// started anew.
class WholeTextEditor : public SettingsEditor {
 public:
  WholeTextEditor(std::string text, bool intoEmpty)
      : text_(std::move(text)), intoEmpty_(intoEmpty) {}
  std::string* Known(bool, const SettingsFileId&) override { return nullptr; }
  std::string& ReadInto() override { return now_; }
  void Took(const SettingsRead&) override {}
  bool Change(std::string& text, SettingsVersions& versions, const SettingsFileId&) override;

 private:
  std::string text_;
  bool intoEmpty_;
  std::string now_;  // the file's text as read
};

// Under the lock of `path`, which is waited for until `expired` says so:
// finds the file's text (the editor's, or read again), lets the editor
// change it and, when it did, replaces the file by it as described under
// Writes. The file's directory must exist.
SettingsWrite RewriteSettingsFile(const std::string& path, const std::function<bool()>& expired,
                                  SettingsEditor& editor);

// `path` as the user's system writes it ("\\" between names on Windows).
std::string ShownSettingsPath(const std::string& path);

// Creates `dir` ("/" between names) and any missing parents, for this user
// only. The error of the system when `dir` is still missing afterwards,
// else 0; SettingsDirsError gives it again later, from any thread.
int MakeSettingsDirs(const std::string& dir);
int SettingsDirsError(const std::string& dir);

// The Windows-1251 words for a fault, for a report to the user.
std::string SettingsFaultText(SettingsFault fault, int error);

// The folder an installed program runs from (the install prefix's bin
// folder, ending with "/"), "" for a portable build (Windows). A program
// running from there keeps its settings in the configuration folder for
// every user, root included; run from anywhere else (the build tree) it
// keeps them beside itself where it can.
std::string_view InstalledProgramDir();

// The file an element's name stands for in this run, as resolved by the
// dirs of the installed platform or replaced by the override below; "" for
// none. `forWriting` creates the configuration directory when it is the
// one used and is missing.
std::string SettingsPathFor(std::string_view fileName, bool forWriting);
// True when the override turns every settings file off.
bool SettingsDisabled();

// For the window program, before its first load: when plain names go to
// the configuration folder because the program's own folder takes no files
// (a portable program under "Program Files"), and `fileName` is not there
// yet but a readable one lies beside the program, copies that one there,
// so the settings the user left do not look lost. Nothing for an installed
// program, under an override, or when the configuration folder has the
// file already (so the copy is made once).
void AdoptSettingsBesideProgram(std::string_view fileName);

// For the command-line tool: with `path` set, every settings file of the run
// is that file, whatever the element's file name (--settings FILE); with
// `disabled` set, no settings file is touched at all: loads give "" or 0 and
// saves are dropped. SetSettingsOverride(std::nullopt, false) goes back to
// resolving names.
void SetSettingsOverride(std::optional<std::string> path, bool disabled);

}  // namespace kv
