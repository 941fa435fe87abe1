// SettingsStore: the settings files of this process, as ElIni sees them.
//
// Read once. A file is read whole at its first use and kept in memory;
// loads are answered from there (the file is read again only when another
// program has replaced it since). A save changes the memory at once, so
// every load of the process sees every earlier save, in order.
//
// Written behind. Each save also becomes a pending change of its file. By
// default the save writes it at once, on the caller's thread. Once
// SetSettingsWriteBehind(true) is called (the programs do; tests may),
// a background thread writes instead and the save returns at once: the
// thread writes the latest state of each file, never a queue of states.
//
// Merged key by key. Every write happens under the file's lock (IniFile):
// the file is read again and only the keys this process changed since its
// last write are set in it; everything else is kept as the file has it
// now, so two running copies lose none of each other's changes. A change
// is not written over a key that another program wrote after the change
// was made: the versions beside the lock (SettingsVersions) tell that by
// generation, so a value written again (A, B, then A) is still newer; for
// a file that a program without versions wrote, by value. A save of the
// value this process last read or wrote for a key is an echo (a restore
// writing back what it loaded): it is not written when the file meanwhile
// holds another value than the one this process saw, so a copy that starts
// never reverts a newer value of another.
//
// Records. Two keys joined (JoinedIniKeys) are saved as one record: a
// change of one is written with the other as this process has it, and when
// another program wrote either after the change, both of its keys stay.
//
// Nothing a save does grows with the file: the loads read it, and the
// writer keeps what the memory's text holds for each key up to date.
//
// Failures. A change that cannot be written stays pending and is tried
// again with the next save and once more by FinishSettingsWrites. Waiting
// for the lock takes about two seconds in all until a write succeeds again
// (after that, tries do not wait). The first failure of a change the user
// made is told through Platform::SettingsNotSaved on the elements' thread,
// and then only a failure after a later success; a restore writing back
// what it loaded is nothing the user did, and its failure is not told.
// Once everything pending has been written after a told failure,
// Platform::SettingsSavedAgain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniFile.h"

namespace kv {

// What ElIni calls. Each resolves `fileName` (IniFile). Loads give "" or 0
// when the file, the section or the key is missing or the file is
// unusable. A save returns false when it is refused (names that cannot be
// written, a file name that points nowhere, settings turned off) or, when
// writing on the caller's thread, could not be written.
std::string LoadIniString(std::string_view fileName, std::string_view section,
                          std::string_view key);
int32_t LoadIniInteger(std::string_view fileName, std::string_view section, std::string_view key);
bool SaveIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                  std::string_view value);

// A save made to put back a value of this process that another program's
// write lost (a browser tab writing from a stale copy): never taken for an
// echo, and not remembered as a write of this process, so that two
// processes never undo each other's writes in turn. A pending change of
// the key goes first.
bool RestoreIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                     std::string_view value);

// Joins two keys of a file (a screen's unit and value) into one record
// while it lives.
class JoinedIniKeys {
 public:
  JoinedIniKeys(std::string_view fileName, std::string_view section1, std::string_view key1,
                std::string_view section2, std::string_view key2);
  ~JoinedIniKeys();
  JoinedIniKeys(const JoinedIniKeys&) = delete;
  JoinedIniKeys& operator=(const JoinedIniKeys&) = delete;
};

// One key that a write changed: its value before and after it (nullopt:
// missing), trimmed as a load sees it.
struct WrittenSetting {
  std::string section, key;
  std::optional<std::string> before, after;
};

// The keys the last write of this process changed in `fileName` (a write
// of RestoreIniValue's alone counts as none); empty when it has written
// nothing since it was last reset or replaced.
std::vector<WrittenSetting> LastSettingsWrite(std::string_view fileName);

// Replaces the whole text of `fileName` by `text` (a file the user
// loaded), under the lock like every write: pending changes of the file
// are dropped, and the next load reads the file again.
SettingsWrite ReplaceSettingsFile(std::string_view fileName, std::string text);

// Read only (for a run that only shows what the files hold): every save is
// dropped as if it had been written; nothing is written and no lock file is
// made. ResetSettingsStore turns it off.
void SetSettingsReadOnly(bool on);

// Turns the background writer on or off (off: pending changes are written
// first, with the usual bound on the lock). A build for the browser
// (KVALON_WEB_STORAGE) has no threads: there it stays off.
void SetSettingsWriteBehind(bool on);

// Without write-behind (the page): once `later` is set, a save leaves its
// change pending and calls `later`, whose part is to have
// RetrySettingsWrites run soon on this thread (the page: after the frame
// that shows the change, so that storing it does not delay it). Such a
// save returns true, as one written behind. nullptr (the default): every
// save is written before it returns; what is pending is written now.
void SetSettingsWriteLater(void (*later)());

// Waits until the background writer has nothing left that it can do now,
// then tells a new failure. True when no change is pending.
bool WaitForSettingsWrites();

// Without write-behind (the page, which has no threads): writes on this
// thread the pending changes whose next try is due (a failed write is
// tried again after the pauses the writer keeps), then tells what there is
// to tell. With it, the writer does so on its own. True when no change is
// pending.
bool RetrySettingsWrites();

// A change of this process not written yet.
struct PendingSetting {
  std::string section, key, value;
};

// The changes of `fileName` not written yet, in the order first made.
std::vector<PendingSetting> PendingSettings(std::string_view fileName);

// At exit: a write under way ends, then one last try for every pending
// change, each file waiting for its lock afresh (about two seconds); then
// the writer stops and a loss is told, once. True when every change the
// user made was written (or needed no writing).
bool FinishSettingsWrites();

// Tells a failure not yet told, through the installed platform. Call on
// the elements' thread.
void DeliverSettingsReports();

// Called from the writer's thread when a failure waits to be told, so a
// front end can have DeliverSettingsReports run on its own thread; nullptr
// for none.
void SetSettingsReportWaker(void (*waker)());

// Forgets everything: the files in memory, pending changes, failures, the
// override of IniFile, write-behind (the writer is stopped and joined, with
// no further wait for a lock).
void ResetSettingsStore();

// How many times this process has opened a settings file to read it.
uint64_t SettingsFileReads();

}  // namespace kv
