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
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "settings/IniFile.h"
#include "settings/IniFileSystem.h"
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

// Where each section of a text first begins, so that a key is looked up
// without reading the text from its start: a start loads every screen's
// keys, and one pass over a large file serves them all.
class SectionIndex {
 public:
  // The key as Find finds it in `text`, which is the text numbered
  // `version`; the index is built again for another.
  FoundKey Find(std::string_view text, uint64_t version, std::string_view section,
                std::string_view key) {
    if (version != version_) Build(text, version);
    if (!usable_) return kv::Find(text, section, key);
    // Trimmed as a line's name is (blanks: space, tab, CR).
    size_t from = section.find_first_not_of(" \t\r");
    size_t to = section.find_last_not_of(" \t\r");
    std::string name;
    if (from != std::string_view::npos)
      for (char c : section.substr(from, to - from + 1)) name += AsciiLower(c);
    auto at = first_.find(name);
    if (at == first_.end()) return {};
    return kv::Find(text.substr(at->second), section, key);
  }

 private:
  static constexpr size_t Limit = 1 << 16;  // sections; a text with more is read whole

  void Build(std::string_view text, uint64_t version) {
    version_ = version;
    first_.clear();
    // A text with a byte-order mark is left to Find, which knows what to
    // make of its first line.
    usable_ = !text.starts_with("\xEF\xBB\xBF");
    IniLineReader reader(text);
    IniLine line;
    while (usable_ && reader.Next(line)) {
      if (line.kind != IniLineKind::Section) continue;
      std::string name;
      for (char c : line.name) name += AsciiLower(c);
      first_.try_emplace(std::move(name), line.begin);
      usable_ = first_.size() <= Limit;
    }
  }

  uint64_t version_ = UINT64_MAX;
  bool usable_ = false;
  std::unordered_map<std::string, size_t> first_;  // by name, ASCII small
};

// One key this process changed and has not written yet.
struct Change {
  std::string section, key, value;
  std::string folded;
  std::string partner;  // the key saved together with this one ("" none)
  bool echo = false;    // every save since the last write was an echo
  bool joined = false;  // only there to keep the record whole: the value as
                        //   this process has it, written where the file
                        //   reads otherwise
  bool integer = false; // read as an integer (for `joined`)
  uint64_t serial = 0;  // tells a later save of the same key
  // The key's value in the file when the change was made, as far as this
  // process knew it (for an echo: when it was loaded). With no versions to
  // go by, the change is written only while the file still holds it: any
  // other value was written by another program after the user made the
  // change, and wins.
  std::optional<std::string> base;
  // The key's generation (SettingsVersions) when the change was made;
  // nullopt when the record could not be read.
  std::optional<uint64_t> generation;
  // The file when the change was made (not for an echo): while it is still
  // that, nobody has written since.
  std::optional<SettingsFileId> seen;
  bool restore = false;  // RestoreIniValue's: not remembered as a write
};

// What this process knows of one key.
struct KeyKnowledge {
  std::string section, key;          // as first spelled
  FoundKey seen;                     // in the file, as last read or written
  std::optional<std::string> said;   // the value last loaded or saved
  std::optional<uint64_t> generation;  // when last loaded or written
  bool integer = false;              // last loaded as an integer
};

struct SettingsFile {
  std::string path;
  std::vector<WrittenSetting> lastWrite;    // the keys the last write changed
  bool read = false;
  SettingsRead disk;                        // the text as read or last written
  // Guards the bytes of disk.text: the writer changes them only holding it
  // alone, the elements' thread reads them sharing it. Taken after the
  // store's mutex, never the other way round.
  std::shared_mutex textLock;
  uint64_t textVersion = 0;                 // raised by every change of disk.text
  SectionIndex sections;                    // of disk.text, for the elements' thread
  std::map<std::string, FoundKey> found;    // lookups in disk.text, kept up to date
  std::map<std::string, KeyKnowledge> known;
  std::vector<Change> pending;              // in the order of first change
  bool busy = false;                        // a write is under way
  bool failed = false;                      // the last write failed
  Clock::duration lockWaited{};             // since the last success
  Clock::time_point retryAt{};              // when failed: the next try
  Clock::duration retryDelay = FirstRetry;  // the pause after the next failure
};

// Two keys of a file saved as one record (JoinedIniKeys).
struct Joint {
  const JoinedIniKeys* owner;
  std::string fileName;
  std::string section[2], key[2], folded[2];
};

struct Store {
  std::mutex mutex;
  std::condition_variable wake;  // the writer has work or must stop
  std::condition_variable idle;  // the writer has done what it can
  std::map<std::string, std::unique_ptr<SettingsFile>> files;
  std::vector<Joint> joints;
  std::map<std::string, std::string> saidNowhere;  // loads of names that point nowhere
  std::thread writer;
  bool writeBehind = false;
  void (*writeLater)() = nullptr;  // SetSettingsWriteLater
  bool stopping = false;
  bool lost = false;       // a save was refused for want of a file
  bool told = false;       // a failure has been told since the last success
  bool closing = false;    // at exit, before the last try: nothing is told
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

// Notes a failure to tell the user, unless one is told already or nothing
// the user did is at risk (a restore writing back what it loaded): the
// file, and what is in the way when that is another file ("<file>.lock",
// ".tmp") or the file's folder.
void Fail(Store& store, const std::string& name, const SettingsWrite& written, bool atRisk) {
  if (store.told || store.closing || !atRisk) return;
  store.told = true;
  store.unsavedTold = true;
  store.savedAgain = false;
  std::string lead(Translated(store.finishing ? "Последние изменения не сохранены в "_cp
                                                : "Не удалось сохранить настройки в "_cp));
  std::string report = lead + PathForUser(name) + ": ";
  const std::string& culprit = written.culprit;
  if (written.folder) {
    std::string folder = PathForUser(culprit);
    if (written.fault == SettingsFault::NoDirectory) {
      report += std::string(Translated("нет папки "_cp)) + folder;
      if (int error = SettingsDirsError(culprit); error != 0)
        report += std::string(Translated(", и создать её не удаётся: "_cp)) +
                  SettingsFaultText(os::FaultOf(error), error);
    } else if (written.fault == SettingsFault::ReadOnly) {
      report += std::string(Translated("папка "_cp)) + folder +
                std::string(Translated(" на диске только для чтения"_cp));
    } else {
      report += SettingsFaultText(written.fault, written.error) +
                std::string(Translated(" в папку "_cp)) + folder;
    }
    store.reports.push_back(report);
    return;
  }
  if (!culprit.empty() && culprit != name)
    report += std::string(Translated("мешает файл "_cp)) + PathForUser(culprit) + ": ";
  store.reports.push_back(report + SettingsFaultText(written.fault, written.error));
}

void Fail(Store& store, const std::string& name, SettingsFault fault, bool atRisk) {
  SettingsWrite written;
  written.fault = fault;
  Fail(store, name, written, atRisk);
}

// Reads `file` from the disk when it was never read or has been replaced
// by another program since.
void Refresh(Store& store, SettingsFile& file) {
  if (file.busy) return;  // the writer has the text and brings the new one
  if (file.read) {
    SettingsFileState now = ProbeSettingsFile(file.path);
    bool same = now.present ? file.disk.exists && now.regular && file.disk.id == now.id
                            : !file.disk.exists && file.disk.fault == SettingsFault::None;
    if (same) return;
  }
  std::unique_lock text(file.textLock);
  file.disk = SettingsRead();  // the old text goes before the new one comes
  file.disk = ReadSettingsText(file.path);
  ++file.textVersion;
  file.found.clear();
  file.read = true;
  ++store.reads;
}

// What the file's text in memory holds for a key: looked up once, then
// kept up to date by the writer (the store locked).
const FoundKey& Indexed(SettingsFile& file, const std::string& folded, std::string_view section,
                        std::string_view key) {
  auto [at, fresh] = file.found.try_emplace(folded);
  if (fresh) {
    std::shared_lock text(file.textLock);
    at->second = file.sections.Find(file.disk.text, file.textVersion, section, key);
  }
  return at->second;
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

// True when `now` reads as `value` does: a missing key as the default.
bool ReadsAs(const std::optional<std::string>& now, const std::string& value, bool integer) {
  return integer ? IniIntegerOf(now) == TextToInt(value) : IniStringOf(now) == value;
}

// True when another program wrote the key of `change` after the change was
// made: told by the key's generation where the versions say enough, else
// by its value.
bool WrittenSince(const Change& change, const FoundKey& now, const SettingsVersions& versions,
                  const SettingsFileId& file) {
  if (versions.known && change.generation) {
    if (versions.Of(change.folded) != *change.generation) return true;  // a counted write
    if (file == versions.written) return false;  // and no other write since
  }
  // A program that keeps no versions wrote the file; when that was before
  // the change, the change is the newer.
  if (change.seen && *change.seen == file) return false;
  return now.value != change.base;
}

// What a write pass asks of the file's memory: the text kept there is the
// text written, changed in place, so the file is held only once. Only the
// writer changes the text, holding its lock alone; the store's mutex is
// not held meanwhile, so a save never waits for work on the whole text.
class PassEditor : public SettingsEditor {
 public:
  // The keys looked up in the memory's text, with their names.
  struct Lookup {
    std::string folded, section, key;
  };

  PassEditor(Store& store, SettingsFile& file, std::vector<struct Change>& batch,
             std::vector<Lookup> lookups)
      : before(batch.size()), after(batch.size()), wrote(batch.size()),
        generationsBefore(batch.size()), generations(batch.size()), store_(store),
        file_(file), batch_(batch), lookups_(std::move(lookups)) {}

  std::string* Known(bool exists, const SettingsFileId& id) override {
    std::lock_guard lock(store_.mutex);
    const SettingsRead& disk = file_.disk;
    bool same = file_.read && disk.fault == SettingsFault::None && disk.exists == exists &&
                (!exists || disk.id == id);
    return same ? &file_.disk.text : nullptr;
  }

  std::string& ReadInto() override {
    text_ = std::unique_lock(file_.textLock);
    return file_.disk.text;  // its room is used again
  }

  void Took(const SettingsRead& read) override {
    ++file_.textVersion;
    std::map<std::string, FoundKey> found;
    SectionIndex sections;
    for (const Lookup& lookup : lookups_)
      found[lookup.folded] = sections.Find(file_.disk.text, 0, lookup.section, lookup.key);
    text_.unlock();
    std::lock_guard lock(store_.mutex);
    file_.disk.fault = read.fault;
    file_.disk.error = read.error;
    file_.disk.exists = read.exists;
    file_.disk.id = read.id;
    file_.found = std::move(found);
    file_.read = read.fault == SettingsFault::None;
    ++store_.reads;
  }

  bool Change(std::string& text, SettingsVersions& versions, const SettingsFileId& now) override {
    std::unique_lock hold(file_.textLock);
    std::vector<bool> since(batch_.size());
    for (size_t i = 0; i < batch_.size(); ++i) {
      before[i] = Find(text, batch_[i].section, batch_[i].key);
      since[i] = WrittenSince(batch_[i], before[i], versions, now);
      if (versions.known) generationsBefore[i] = versions.Of(batch_[i].folded);
    }
    // A record goes whole or not at all: another program's newer write of
    // either key keeps both of its keys.
    for (size_t i = 0; i < batch_.size(); ++i)
      for (size_t j = 0; j < batch_.size(); ++j)
        if (since[j] && !batch_[i].partner.empty() && batch_[j].folded == batch_[i].partner)
          since[i] = true;
    bool changed = false;
    for (size_t i = 0; i < batch_.size(); ++i) {
      const auto& change = batch_[i];
      after[i] = before[i];  // an edit of another key leaves this one's line as it is
      if (since[i]) continue;  // another program's newer value
      if (change.joined && ReadsAs(before[i].value, change.value, change.integer)) continue;
      std::optional<IniEdit> edit = PlanIniWrite(text, change.section, change.key, change.value);
      if (!edit) continue;
      if (text.compare(edit->at, edit->removed, edit->inserted) != 0) {
        text.replace(edit->at, edit->removed, edit->inserted);
        ++file_.textVersion;
        changed = true;
        wrote[i] = true;
        versions.Raise(change.folded);
      }
      after[i] = Find(text, change.section, change.key);
    }
    for (size_t i = 0; i < batch_.size(); ++i)
      if (versions.known) generations[i] = versions.Of(batch_[i].folded);
    edited = changed;
    return changed;
  }

  std::vector<FoundKey> before;  // each key in the file before
  std::vector<FoundKey> after;   // each key in the file afterwards
  std::vector<bool> wrote;      // each key changed in the text
  // Each key's generation before the write, and after it when the lock
  // file keeps the raised versions.
  std::vector<std::optional<uint64_t>> generationsBefore, generations;
  bool edited = false;          // the memory's text is ahead of the file

 private:
  Store& store_;
  SettingsFile& file_;
  std::vector<struct Change>& batch_;
  std::vector<Lookup> lookups_;
  std::unique_lock<std::shared_mutex> text_;
};

bool NothingPending(Store& store);

// Writes the pending changes of `file` (the store locked by `lock`, which
// is released during the file work). True when they are written.
bool WritePass(Store& store, std::unique_lock<std::mutex>& lock, SettingsFile& file) {
  std::vector<Change> batch = file.pending;
  std::vector<PassEditor::Lookup> lookups;
  for (const auto& [folded, found] : file.found) {
    const KeyKnowledge& known = file.known[folded];
    lookups.push_back({folded, known.section, known.key});
  }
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
  PassEditor editor(store, file, batch, std::move(lookups));
  SettingsWrite written = RewriteSettingsFile(path, expired, editor);

  lock.lock();
  file.busy = false;
  if (written.fault != SettingsFault::None) {
    if (written.fault == SettingsFault::Locked) file.lockWaited += Clock::now() - started;
    if (editor.edited) file.read = false;  // read again: the memory was ahead
    file.failed = true;
    file.retryAt = Clock::now() + file.retryDelay;
    file.retryDelay = std::min(file.retryDelay * 2, LastRetry);
    bool atRisk = false;
    for (const Change& change : batch) atRisk = atRisk || !change.echo;
    Fail(store, path, written, atRisk);
    return false;
  }
  if (editor.edited) file.lastWrite.clear();
  if (!written.versionsKept) editor.generations = editor.generationsBefore;
  for (size_t i = 0; i < batch.size(); ++i) {
    if (editor.wrote[i] && !batch[i].restore)
      file.lastWrite.push_back({batch[i].section, batch[i].key, editor.before[i].value,
                                editor.after[i].value});
    KeyKnowledge& known = file.known[batch[i].folded];
    known.seen = editor.after[i];
    if (editor.generations[i]) known.generation = editor.generations[i];
    file.found[batch[i].folded] = editor.after[i];  // the memory's text is the one written
    Change* change = PendingOf(file, batch[i].folded);
    if (change == nullptr) continue;
    if (change->serial == batch[i].serial) {
      file.pending.erase(file.pending.begin() + (change - file.pending.data()));
    } else {  // saved again meanwhile: over what this pass left
      change->base = editor.after[i].value;
      if (editor.generations[i]) change->generation = editor.generations[i];
      if (change->seen) change->seen = written.id;
    }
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

// True when a change the user made is still pending (not a restore's).
bool AnythingAtRisk(Store& store) {
  for (auto& [path, file] : store.files)
    for (const Change& change : file->pending)
      if (!change.echo) return true;
  return false;
}

// A file that is not read or written at all, even when saved to.
bool Unusable(SettingsFault fault) {
  return fault == SettingsFault::Link || fault == SettingsFault::NotRegular ||
         fault == SettingsFault::TooLarge;
}

// A key of a name that points nowhere, as saidNowhere keeps it.
std::string NowhereKey(std::string_view fileName, const std::string& folded) {
  return std::string(fileName) + '\n' + folded;
}

// The value of a key as a load sees it, noting what was read.
std::optional<std::string> LoadValue(std::string_view fileName, std::string_view section,
                                     std::string_view key, bool integer) {
  DeliverSettingsReports();
  std::string path = SettingsPathFor(fileName, false);
  Store& store = TheStore();
  std::string folded = FoldedKey(section, key);
  if (path.empty()) {
    std::lock_guard lock(store.mutex);
    store.saidNowhere[NowhereKey(fileName, folded)] = integer ? "0" : "";
    return std::nullopt;
  }
  SettingsVersions versions = ReadSettingsVersions(path);
  std::lock_guard lock(store.mutex);
  SettingsFile& file = FileAt(store, path);
  Refresh(store, file);
  KeyKnowledge& known = file.known[folded];
  if (known.section.empty() && known.key.empty()) known.section = section, known.key = key;
  std::optional<std::string> value;
  if (Unusable(file.disk.fault)) {
    // a link or a special file: defaults, whatever was saved
  } else if (const Change* change = PendingOf(file, folded)) {
    value = std::string(IniValueAsStored(change->value));
  } else {
    known.seen = Indexed(file, folded, section, key);
    value = known.seen.value;
    if (versions.known) known.generation = versions.Of(folded);
  }
  known.said = integer ? IntToText(IniIntegerOf(value)) : IniStringOf(value);
  known.integer = integer;
  return value;
}

// The key saved together with `folded` in a file of that name.
const Joint* JointOf(Store& store, std::string_view fileName, const std::string& folded,
                     int& side) {
  for (const Joint& joint : store.joints)
    for (side = 0; side < 2; ++side)
      if (joint.fileName == fileName && joint.folded[side] == folded) return &joint;
  return nullptr;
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

// A save of a value, or with `restore` set, RestoreIniValue's. Nothing here
// grows with the file: the file's text was read by the loads before, and
// the writer keeps what it holds for each key up to date.
bool Save(std::string_view fileName, std::string_view section, std::string_view key,
          std::string_view value, bool restore) {
  DeliverSettingsReports();
  if (readOnly) return true;
  if (!IsWritableIniName(section, key)) return false;
  std::string path = SettingsPathFor(fileName, true);
  Store& store = TheStore();
  std::string folded = FoldedKey(section, key);
  // When the change is made: the versions and the file as they are now.
  SettingsVersions versions;
  SettingsFileState state;
  if (!path.empty()) {
    versions = ReadSettingsVersions(path);
    state = ProbeSettingsFile(path);
  }
  std::unique_lock lock(store.mutex);
  if (path.empty()) {
    if (!SettingsDisabled()) {
      auto said = store.saidNowhere.find(NowhereKey(fileName, folded));
      bool echo = !restore && said != store.saidNowhere.end() && said->second == value;
      store.lost = store.lost || !echo;
      Fail(store, std::string(fileName), SettingsFault::Nowhere, !echo);
      lock.unlock();
      DeliverSettingsReports();
    }
    return false;
  }
  SettingsFile& file = FileAt(store, path);
  if (restore && PendingOf(file, folded) != nullptr) return true;  // the user's newer value first
  if (!file.read) Refresh(store, file);  // a save before any load
  KeyKnowledge& known = file.known[folded];
  if (known.section.empty() && known.key.empty()) known.section = section, known.key = key;
  bool echo = !restore && known.said == value;
  known.said = std::string(value);
  // What the file holds now, as far as this process knows.
  std::optional<std::string> now = Indexed(file, folded, section, key).value;
  std::optional<uint64_t> generation;
  if (versions.known) generation = std::max(versions.Of(folded), known.generation.value_or(0));
  std::optional<SettingsFileId> seen;
  if (state.present) seen = state.id;
  else seen = SettingsFileId{};
  int side = 0;
  const Joint* joint = JointOf(store, fileName, folded, side);
  std::string partner = joint != nullptr ? joint->folded[1 - side] : "";
  if (Change* change = PendingOf(file, folded)) {
    change->value = std::string(value);
    change->echo = change->echo && echo;
    change->joined = false;
    change->serial = ++store.serial;
    if (!change->echo) {
      change->base = std::move(now);
      change->generation = generation;
      change->seen = seen;
    }
  } else if (echo && known.seen.plain == value) {
    return true;  // the file holds it already, line and all
  } else if (echo) {
    file.pending.push_back({std::string(section), std::string(key), std::string(value), folded,
                            partner, true, false, false, ++store.serial, known.seen.value,
                            known.generation, std::nullopt, restore});
  } else {
    file.pending.push_back({std::string(section), std::string(key), std::string(value), folded,
                            partner, false, false, false, ++store.serial, std::move(now),
                            generation, seen, restore});
  }
  // A change the user made goes with the other key of its record, as this
  // process has it, so the two come back as a pair.
  if (joint != nullptr && !echo && !restore && PendingOf(file, partner) == nullptr) {
    KeyKnowledge& other = file.known[partner];
    if (other.said) {
      const std::string& otherSection = joint->section[1 - side];
      const std::string& otherKey = joint->key[1 - side];
      if (other.section.empty() && other.key.empty())
        other.section = otherSection, other.key = otherKey;
      std::optional<uint64_t> otherGeneration;
      if (versions.known)
        otherGeneration = std::max(versions.Of(partner), other.generation.value_or(0));
      file.pending.push_back({otherSection, otherKey, *other.said, partner, folded, true, true,
                              other.integer, ++store.serial,
                              Indexed(file, partner, otherSection, otherKey).value,
                              otherGeneration, seen, false});
    }
  }
  file.failed = false;  // a new change: try again
  file.retryDelay = FirstRetry;
  if (store.writeBehind) {
    if (!store.writer.joinable()) store.writer = std::thread(RunWriter);
    store.wake.notify_all();
    return true;
  }
  if (store.writeLater != nullptr) {
    void (*later)() = store.writeLater;
    lock.unlock();
    later();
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

void SetSettingsWriteLater(void (*later)()) {
  Store& store = TheStore();
  {
    std::unique_lock lock(store.mutex);
    store.writeLater = later;
    if (later == nullptr && !store.writeBehind) WriteAvailable(store, lock);
  }
  DeliverSettingsReports();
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
    // A write under way ends first, told nothing: it may have waited for
    // the lock for most of its time already.
    store.closing = true;
    store.idle.wait(lock, [&] {
      for (auto& [path, file] : store.files)
        if (file->busy) return false;
      return true;
    });
    store.closing = false;
    // The last try: every file waits for its lock afresh, and what is lost
    // then is told once more, as such.
    for (auto& [path, file] : store.files) {
      file->failed = false;
      file->lockWaited = {};
    }
    store.finishing = true;
    store.told = false;
    store.reports.clear();  // what is lost after the last try is told, once
    WriteAvailable(store, lock);
    done = !AnythingAtRisk(store) && !store.lost;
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

JoinedIniKeys::JoinedIniKeys(std::string_view fileName, std::string_view section1,
                             std::string_view key1, std::string_view section2,
                             std::string_view key2) {
  Joint joint{this, std::string(fileName), {std::string(section1), std::string(section2)},
              {std::string(key1), std::string(key2)}, {FoldedKey(section1, key1),
              FoldedKey(section2, key2)}};
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.joints.push_back(std::move(joint));
}

JoinedIniKeys::~JoinedIniKeys() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  std::erase_if(store.joints, [&](const Joint& joint) { return joint.owner == this; });
}

void ResetSettingsStore() {
  readOnly = false;
  Store& store = TheStore();
  store.cutoff = INT64_MIN;  // no more waiting for a lock
  store.Stop();
  std::lock_guard lock(store.mutex);
  store.files.clear();
  store.writeBehind = false;
  store.writeLater = nullptr;
  store.saidNowhere.clear();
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
