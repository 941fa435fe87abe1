// SettingsStore: files in memory, pending changes, the background writer
// and the reports of failed writes.
#include "settings/SettingsStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

namespace kv {

namespace {

using Clock = std::chrono::steady_clock;

// How long writes may wait for the lock in all, until one succeeds, while
// no other program gets on with its write (while they do, the file changes
// and the wait starts again, up to LockLimit in one write).
constexpr Clock::duration LockBudget = std::chrono::seconds(2);
constexpr Clock::duration LockLimit = std::chrono::seconds(30);
// How often a waiting writer looks whether the file changed.
constexpr Clock::duration ProgressCheck = std::chrono::milliseconds(20);

// A failed write is tried again by the writer after FirstRetry, each next
// pause twice as long, up to LastRetry.
constexpr Clock::duration FirstRetry = std::chrono::milliseconds(500);
constexpr Clock::duration LastRetry = std::chrono::seconds(5);

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A key as the file matches it: names without blanks around them, ASCII
// case folded.
std::string FoldedKey(std::string_view section, std::string_view key) {
  std::string folded;
  for (std::string_view name : {section, key}) {
    name = IniValueAsStored(name);
    for (char c : name) folded += AsciiLower(c);
    folded += '\n';
  }
  return folded;
}

// A key's line as found in a text: its value, and the value again when the
// line is exactly "<name>=<value>" (writing that value would change nothing).
struct FoundKey {
  std::optional<std::string> value;
  std::optional<std::string> plain;
};

FoundKey Find(std::string_view text, std::string_view section, std::string_view key) {
  FoundKey found;
  std::optional<IniLine> line = FindIniKey(text, section, key);
  if (!line) return found;
  found.value = std::string(line->value);
  std::string_view content = text.substr(line->begin, line->end - line->begin);
  if (content.size() == line->name.size() + 1 + line->value.size() &&
      content.starts_with(line->name) && content[line->name.size()] == '=' &&
      content.ends_with(line->value))
    found.plain = found.value;
  return found;
}

// One key this process changed and has not written yet.
struct Change {
  std::string section, key, value;
  std::string folded;
  bool echo = false;    // every save since the last write was an echo
  uint64_t serial = 0;  // tells a later save of the same key
  // The key's value in the file when the change was made, as far as this
  // process knew it (for an echo: when it was loaded). The change is
  // written only while the file still holds it: any other value was
  // written by another program after the user made the change, and wins.
  std::optional<std::string> base;
  bool restore = false;  // RestoreIniValue's: not remembered as a write
};

// What this process knows of one key.
struct KeyKnowledge {
  FoundKey seen;                     // in the file, as last read or written
  std::optional<std::string> said;   // the value last loaded or saved
};

struct SettingsFile {
  std::string path;
  std::vector<WrittenSetting> lastWrite;    // the keys the last write changed
  bool read = false;
  SettingsRead disk;                        // the text as read or last written
  std::map<std::string, FoundKey> found;    // lookups in disk.text
  std::map<std::string, KeyKnowledge> known;
  std::vector<Change> pending;              // in the order of first change
  bool busy = false;                        // a write is under way
  bool failed = false;                      // the last write failed
  Clock::duration lockWaited{};             // since the last success
  Clock::time_point retryAt{};              // when failed: the next try
  Clock::duration retryDelay = FirstRetry;  // the pause after the next failure
};

struct Store {
  std::mutex mutex;
  std::condition_variable wake;  // the writer has work or must stop
  std::condition_variable idle;  // the writer has done what it can
  std::map<std::string, std::unique_ptr<SettingsFile>> files;
  std::thread writer;
  bool writeBehind = false;
  bool stopping = false;
  bool lost = false;       // a save was refused for want of a file
  bool told = false;       // a failure has been told since the last success
  bool finishing = false;  // the last try at exit
  std::vector<std::string> reports;  // failures to tell
  bool unsavedTold = false;  // a failure is told and something is still pending
  bool savedAgain = false;   // then everything was written: to tell
  uint64_t serial = 0;
  uint64_t reads = 0;
  std::atomic<int64_t> cutoff{INT64_MAX};  // no lock waits after this (Clock ticks)
  std::atomic<void (*)()> waker{nullptr};

  ~Store() { Stop(); }

  // Stops the writer after the work it can do now.
  void Stop() {
    std::unique_lock lock(mutex);
    if (!writer.joinable()) return;
    stopping = true;
    wake.notify_all();
    lock.unlock();
    writer.join();
    lock.lock();
    writer = std::thread();
    stopping = false;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string PathForUser(const std::string& path) {
  std::string shown = ShownSettingsPath(path);
  std::string text;
  return Utf8ToCp1251(shown, text) ? text : shown;
}

// Notes a failure to tell the user, unless one is told already: the file,
// and the file in the way when that is another ("<file>.lock", ".tmp").
void Fail(Store& store, const std::string& name, SettingsFault fault, int error,
          const std::string& culprit = "") {
  if (store.told) return;
  store.told = true;
  std::string lead(store.finishing ? "Последние изменения не сохранены в "_cp
                                     : "Не удалось сохранить настройки в "_cp);
  std::string report = lead + PathForUser(name) + ": ";
  if (!culprit.empty() && culprit != name)
    report += std::string("мешает файл "_cp) + PathForUser(culprit) + ": ";
  store.reports.push_back(report + SettingsFaultText(fault, error));
  store.unsavedTold = true;
  store.savedAgain = false;
}

// Reads `file` from the disk when it was never read or has been replaced
// by another program since.
void Refresh(Store& store, SettingsFile& file) {
  if (file.read && file.busy) return;  // the writer brings the new text
  if (file.read) {
    SettingsFileState now = ProbeSettingsFile(file.path);
    bool same = now.present ? file.disk.exists && now.regular && file.disk.id == now.id
                            : !file.disk.exists && file.disk.fault == SettingsFault::None;
    if (same) return;
  }
  file.disk = ReadSettingsText(file.path);
  file.found.clear();
  file.read = true;
  ++store.reads;
}

SettingsFile& FileAt(Store& store, const std::string& path) {
  std::unique_ptr<SettingsFile>& file = store.files[path];
  if (!file) {
    file = std::make_unique<SettingsFile>();
    file->path = path;
  }
  return *file;
}

Change* PendingOf(SettingsFile& file, const std::string& folded) {
  for (Change& change : file.pending)
    if (change.folded == folded) return &change;
  return nullptr;
}

// What a write pass asks of the file's memory: the text kept there is the
// text written, changed in place, so the file is held only once.
class PassEditor : public SettingsEditor {
 public:
  PassEditor(Store& store, SettingsFile& file, std::vector<struct Change>& batch)
      : after(batch.size()), wrote(batch.size()), store_(store), file_(file), batch_(batch) {}

  std::string* Known(bool exists, const SettingsFileId& id) override {
    std::lock_guard lock(store_.mutex);
    const SettingsRead& disk = file_.disk;
    bool same = file_.read && disk.fault == SettingsFault::None && disk.exists == exists &&
                (!exists || disk.id == id);
    return same ? &file_.disk.text : nullptr;
  }

  std::string* Take(SettingsRead read) override {
    std::lock_guard lock(store_.mutex);
    file_.disk = SettingsRead();  // the old text goes before the new one stays
    file_.disk = std::move(read);
    file_.found.clear();
    file_.read = true;
    ++store_.reads;
    return &file_.disk.text;
  }

  bool Change(std::string& text) override {
    std::lock_guard lock(store_.mutex);  // loads read the text meanwhile
    bool changed = false;
    for (size_t i = 0; i < batch_.size(); ++i) {
      const auto& change = batch_[i];
      FoundKey now = Find(text, change.section, change.key);
      if (now.value != change.base) {  // another program's newer value
        after[i] = now;
        continue;
      }
      std::optional<IniEdit> edit = PlanIniWrite(text, change.section, change.key, change.value);
      if (!edit) continue;
      if (text.compare(edit->at, edit->removed, edit->inserted) != 0) {
        text.replace(edit->at, edit->removed, edit->inserted);
        changed = true;
        wrote[i] = true;
      }
      after[i] = Find(text, change.section, change.key);
    }
    file_.found.clear();
    edited = changed;
    return changed;
  }

  std::vector<FoundKey> after;  // each key in the file afterwards
  std::vector<bool> wrote;      // each key changed in the text
  bool edited = false;          // the memory's text is ahead of the file

 private:
  Store& store_;
  SettingsFile& file_;
  std::vector<struct Change>& batch_;
};

bool NothingPending(Store& store);

// Writes the pending changes of `file` (the store locked by `lock`, which
// is released during the file work). True when they are written.
bool WritePass(Store& store, std::unique_lock<std::mutex>& lock, SettingsFile& file) {
  std::vector<Change> batch = file.pending;
  Clock::duration budget = LockBudget - file.lockWaited;
  Clock::time_point started = Clock::now();
  Clock::time_point deadline = started + std::max(budget, Clock::duration::zero());
  std::string path = file.path;
  file.busy = true;
  lock.unlock();

  // Waiting ends at the deadline unless the file keeps changing: then other
  // programs are writing in turn, and this one waits for its turn.
  SettingsFileId lastSeen = ProbeSettingsFile(path).id;
  Clock::time_point nextCheck = started + ProgressCheck;
  auto expired = [&] {
    Clock::time_point now = Clock::now();
    if (now.time_since_epoch().count() >= store.cutoff.load()) return true;
    if (now >= nextCheck) {
      nextCheck = now + ProgressCheck;
      SettingsFileId id = ProbeSettingsFile(path).id;
      if (id != lastSeen) {
        lastSeen = id;
        deadline = std::min(std::max(deadline, now + LockBudget), started + LockLimit);
      }
    }
    return now >= deadline;
  };
  PassEditor editor(store, file, batch);
  SettingsWrite written = RewriteSettingsFile(path, expired, editor);

  lock.lock();
  file.busy = false;
  if (written.fault != SettingsFault::None) {
    if (written.fault == SettingsFault::Locked) file.lockWaited += Clock::now() - started;
    if (editor.edited) file.read = false;  // read again: the memory was ahead
    file.failed = true;
    file.retryAt = Clock::now() + file.retryDelay;
    file.retryDelay = std::min(file.retryDelay * 2, LastRetry);
    Fail(store, path, written.fault, written.error, written.culprit);
    return false;
  }
  if (editor.edited) file.lastWrite.clear();
  for (size_t i = 0; i < batch.size(); ++i) {
    if (editor.wrote[i] && !batch[i].restore)
      file.lastWrite.push_back({batch[i].section, batch[i].key, batch[i].base,
                                editor.after[i].value});
    file.known[batch[i].folded].seen = editor.after[i];
    Change* change = PendingOf(file, batch[i].folded);
    if (change == nullptr) continue;
    if (change->serial == batch[i].serial)
      file.pending.erase(file.pending.begin() + (change - file.pending.data()));
    else  // saved again meanwhile: over what this pass left
      change->base = editor.after[i].value;
  }
  file.disk.fault = SettingsFault::None;
  file.disk.exists = written.id != SettingsFileId{};
  file.disk.id = written.id;
  file.failed = false;
  file.lockWaited = {};
  file.retryDelay = FirstRetry;
  store.told = false;
  if (store.unsavedTold && NothingPending(store)) {
    store.unsavedTold = false;
    store.savedAgain = true;
  }
  return true;
}

// A file with changes the writer can try now.
SettingsFile* NextToWrite(Store& store, Clock::time_point now = Clock::time_point::min()) {
  for (auto& [path, file] : store.files)
    if (!file->pending.empty() && !file->busy && (!file->failed || now >= file->retryAt))
      return file.get();
  return nullptr;
}

// When the writer tries a failed file again next; max() for never.
Clock::time_point NextRetry(Store& store) {
  Clock::time_point next = Clock::time_point::max();
  for (auto& [path, file] : store.files)
    if (!file->pending.empty() && file->failed) next = std::min(next, file->retryAt);
  return next;
}

// The writer's thread: writes what is pending, and tries failed writes
// again on its own, each time after a longer pause, until the process ends.
void RunWriter() {
  Store& store = TheStore();
  std::unique_lock lock(store.mutex);
  for (;;) {
    SettingsFile* file = store.stopping ? NextToWrite(store) : NextToWrite(store, Clock::now());
    if (file == nullptr) {
      store.idle.notify_all();
      if (store.stopping) return;
      Clock::time_point retry = NextRetry(store);
      if (retry == Clock::time_point::max()) store.wake.wait(lock);
      else store.wake.wait_until(lock, retry);
      continue;
    }
    WritePass(store, lock, *file);
    void (*waker)() = store.waker.load();
    if ((!store.reports.empty() || store.savedAgain) && waker != nullptr) {
      lock.unlock();
      waker();
      lock.lock();
    }
  }
}

// Writes what can be written now: on this thread, or by waiting for the
// writer.
void WriteAvailable(Store& store, std::unique_lock<std::mutex>& lock) {
  if (store.writeBehind) {
    if (!store.writer.joinable()) store.writer = std::thread(RunWriter);
    store.wake.notify_all();
    store.idle.wait(lock, [&] {
      if (NextToWrite(store) != nullptr) return false;
      for (auto& [path, file] : store.files)
        if (file->busy) return false;
      return true;
    });
    return;
  }
  while (SettingsFile* file = NextToWrite(store)) WritePass(store, lock, *file);
}

bool NothingPending(Store& store) {
  for (auto& [path, file] : store.files)
    if (!file->pending.empty()) return false;
  return true;
}

// A file that is not read or written at all, even when saved to.
bool Unusable(SettingsFault fault) {
  return fault == SettingsFault::Link || fault == SettingsFault::NotRegular ||
         fault == SettingsFault::TooLarge;
}

// The value of a key as a load sees it, noting what was read.
std::optional<std::string> LoadValue(std::string_view fileName, std::string_view section,
                                     std::string_view key, bool integer) {
  DeliverSettingsReports();
  std::string path = SettingsPathFor(fileName, false);
  if (path.empty()) return std::nullopt;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  SettingsFile& file = FileAt(store, path);
  Refresh(store, file);
  std::string folded = FoldedKey(section, key);
  KeyKnowledge& known = file.known[folded];
  std::optional<std::string> value;
  if (Unusable(file.disk.fault)) {
    // a link or a special file: defaults, whatever was saved
  } else if (const Change* change = PendingOf(file, folded)) {
    value = std::string(IniValueAsStored(change->value));
  } else {
    auto [at, fresh] = file.found.try_emplace(folded);
    if (fresh) at->second = Find(file.disk.text, section, key);
    known.seen = at->second;
    value = at->second.value;
  }
  known.said = integer ? IntToText(IniIntegerOf(value)) : IniStringOf(value);
  return value;
}

}  // namespace

std::string LoadIniString(std::string_view fileName, std::string_view section,
                          std::string_view key) {
  return IniStringOf(LoadValue(fileName, section, key, false));
}

int32_t LoadIniInteger(std::string_view fileName, std::string_view section, std::string_view key) {
  return IniIntegerOf(LoadValue(fileName, section, key, true));
}

// Set by SetSettingsReadOnly; read on the elements' thread only.
static bool readOnly = false;

void SetSettingsReadOnly(bool on) { readOnly = on; }

namespace {

// A save of a value, or with `restore` set, RestoreIniValue's.
bool Save(std::string_view fileName, std::string_view section, std::string_view key,
          std::string_view value, bool restore) {
  DeliverSettingsReports();
  if (readOnly) return true;
  if (!IsWritableIniName(section, key)) return false;
  std::string path = SettingsPathFor(fileName, true);
  Store& store = TheStore();
  std::unique_lock lock(store.mutex);
  if (path.empty()) {
    if (!SettingsDisabled()) {
      store.lost = true;
      Fail(store, std::string(fileName), SettingsFault::Nowhere, 0);
      lock.unlock();
      DeliverSettingsReports();
    }
    return false;
  }
  SettingsFile& file = FileAt(store, path);
  std::string folded = FoldedKey(section, key);
  if (restore && PendingOf(file, folded) != nullptr) return true;  // the user's newer value first
  KeyKnowledge& known = file.known[folded];
  bool echo = !restore && known.said == value;
  known.said = std::string(value);
  // What the file holds now: a change replaces only that.
  Refresh(store, file);
  auto [found, fresh] = file.found.try_emplace(folded);
  if (fresh) found->second = Find(file.disk.text, section, key);
  std::optional<std::string> now = found->second.value;
  if (Change* change = PendingOf(file, folded)) {
    change->value = std::string(value);
    change->echo = change->echo && echo;
    change->serial = ++store.serial;
    if (!change->echo) change->base = std::move(now);
  } else if (echo && known.seen.plain == value) {
    return true;  // the file holds it already, line and all
  } else {
    file.pending.push_back({std::string(section), std::string(key), std::string(value), folded,
                            echo, ++store.serial, echo ? known.seen.value : std::move(now),
                            restore});
  }
  file.failed = false;  // a new change: try again
  file.retryDelay = FirstRetry;
  if (store.writeBehind) {
    if (!store.writer.joinable()) store.writer = std::thread(RunWriter);
    store.wake.notify_all();
    return true;
  }
  while (SettingsFile* next = NextToWrite(store)) WritePass(store, lock, *next);
  bool written = PendingOf(file, folded) == nullptr;
  lock.unlock();
  DeliverSettingsReports();
  return written;
}

}  // namespace

bool SaveIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                  std::string_view value) {
  return Save(fileName, section, key, value, false);
}

bool RestoreIniValue(std::string_view fileName, std::string_view section, std::string_view key,
                     std::string_view value) {
  return Save(fileName, section, key, value, true);
}

std::vector<WrittenSetting> LastSettingsWrite(std::string_view fileName) {
  std::string path = SettingsPathFor(fileName, false);
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  auto file = store.files.find(path);
  if (path.empty() || file == store.files.end()) return {};
  return file->second->lastWrite;
}

SettingsWrite ReplaceSettingsFile(std::string_view fileName, std::string text) {
  SettingsWrite result;
  if (readOnly) return result;  // dropped as if written, like every save
  std::string path = SettingsPathFor(fileName, true);
  if (path.empty()) {
    result.fault = SettingsFault::Nowhere;
    return result;
  }
  WholeTextEditor whole(std::move(text), false);

  Store& store = TheStore();
  std::unique_lock lock(store.mutex);
  SettingsFile& file = FileAt(store, path);
  file.pending.clear();
  if (store.writeBehind) WriteAvailable(store, lock);  // until no pass is under way
  file.busy = true;
  lock.unlock();
  Clock::time_point deadline = Clock::now() + LockBudget;
  result = RewriteSettingsFile(path, [&] { return Clock::now() >= deadline; }, whole);
  lock.lock();
  // Whatever happened, the next use reads the file again.
  file.busy = false;
  file.read = false;
  file.found.clear();
  file.known.clear();
  file.lastWrite.clear();
  file.failed = false;
  return result;
}

void SetSettingsWriteBehind(bool on) {
#ifdef KVALON_WEB_STORAGE
  on = false;  // the page has no threads: every save is written before it returns
#endif
  Store& store = TheStore();
  if (!on) {
    {
      std::unique_lock lock(store.mutex);
      WriteAvailable(store, lock);
    }
    store.Stop();
  }
  std::lock_guard lock(store.mutex);
  store.writeBehind = on;
}

bool WaitForSettingsWrites() {
  Store& store = TheStore();
  bool done;
  {
    std::unique_lock lock(store.mutex);
    if (store.writeBehind) WriteAvailable(store, lock);
    done = NothingPending(store);
  }
  DeliverSettingsReports();
  return done;
}

bool RetrySettingsWrites() {
  Store& store = TheStore();
  bool done;
  {
    std::unique_lock lock(store.mutex);
    if (!store.writeBehind)
      while (SettingsFile* file = NextToWrite(store, Clock::now())) WritePass(store, lock, *file);
    done = NothingPending(store);
  }
  DeliverSettingsReports();
  return done;
}

std::vector<PendingSetting> PendingSettings(std::string_view fileName) {
  std::string path = SettingsPathFor(fileName, false);
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  auto file = store.files.find(path);
  std::vector<PendingSetting> pending;
  if (path.empty() || file == store.files.end()) return pending;
  for (const Change& change : file->second->pending)
    pending.push_back({change.section, change.key, change.value});
  return pending;
}

bool FinishSettingsWrites() {
  Store& store = TheStore();
  bool done;
  {
    std::unique_lock lock(store.mutex);
    // The last try: each file waits for its lock afresh, and what is lost
    // then is told once more, as such.
    for (auto& [path, file] : store.files) {
      file->failed = false;
      file->lockWaited = {};
    }
    store.finishing = true;
    store.told = false;
    store.reports.clear();  // what is lost after the last try is told, once
    WriteAvailable(store, lock);
    done = NothingPending(store) && !store.lost;
    store.finishing = false;
  }
  store.Stop();
  DeliverSettingsReports();
  return done;
}

void DeliverSettingsReports() {
  Store& store = TheStore();
  std::vector<std::string> reports;
  bool savedAgain;
  {
    std::lock_guard lock(store.mutex);
    reports.swap(store.reports);
    savedAgain = std::exchange(store.savedAgain, false);
  }
  for (const std::string& report : reports) CurrentPlatform().SettingsNotSaved(report);
  if (savedAgain) CurrentPlatform().SettingsSavedAgain();
}

void SetSettingsReportWaker(void (*waker)()) { TheStore().waker = waker; }

void ResetSettingsStore() {
  readOnly = false;
  Store& store = TheStore();
  store.cutoff = INT64_MIN;  // no more waiting for a lock
  store.Stop();
  std::lock_guard lock(store.mutex);
  store.files.clear();
  store.writeBehind = false;
  store.lost = false;
  store.told = false;
  store.reports.clear();
  store.unsavedTold = store.savedAgain = false;
  store.cutoff = INT64_MAX;
  SetSettingsOverride(std::nullopt, false);
}

// The store is process state: ResetProcess puts it back too.
const bool registered = RegisterReset(&ResetSettingsStore);

uint64_t SettingsFileReads() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.reads;
}

}  // namespace kv
