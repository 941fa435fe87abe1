// A platform for tests, benchmarks and fuzzers: message boxes, opened
// addresses and reports of unsaved settings are recorded instead of shown
// (a report is also recorded as the message box it would be), and the
// executable's directory
// (where "save.ft" goes) and the temporary directory are scratch folders of
// its own unless the caller points them elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Platform.h"
#include "support/ScratchDir.h"

namespace kv::test {

class RecordingPlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override;
  std::string ExecutableDir() override { return executableDir; }
  std::string TempDir() override { return tempDir; }
  bool CanCreateFilesIn(const std::string& dir) override {
    return canCreateFiles ? *canCreateFiles : Platform::CanCreateFilesIn(dir);
  }
  void SettingsNotSaved(std::string_view text) override;
  void SettingsSavedAgain() override { ++savedAgain; }

  // "save.ft" in the executable's directory.
  std::string SaveFt() const { return executableDir + "save.ft"; }
  bool FileExists() const;
  // The whole of "save.ft"; nullopt when there is none.
  std::optional<std::string> SavedText() const;
  // Replaces "save.ft" with `text` (Windows-1251, any line ends).
  void WriteFile(std::string_view text) const;
  // The value of key "DATA" in `section` of "save.ft"; nullopt when the
  // file, the section or the key is missing.
  std::optional<std::string> Saved(std::string_view section) const;
  // The names in the executable's directory, sorted.
  std::vector<std::string> Files() const;

  ScratchDir exe{"kvalon-exe"};
  ScratchDir tmp{"kvalon-tmp"};
  std::string executableDir = exe.dir();  // ending in "/"
  std::string tempDir = tmp.dir();        // ending in "/"
  // Set: what CanCreateFilesIn answers for every directory (an installed
  // copy when false, even for root); unset: the system decides.
  std::optional<bool> canCreateFiles;

  struct Message {
    std::string text, caption;  // Windows-1251
  };
  std::vector<Message> messages;
  std::vector<std::string> opened;
  std::vector<std::string> notSaved;  // the reports of failed saves, in order
  int savedAgain = 0;                 // how often everything told unsaved was written
};

// Installs `platform` for its own life, with the process reset at both
// ends (ResetProcess), and switches dispatch on when asked.
class InstalledPlatform {
 public:
  explicit InstalledPlatform(Platform& platform, bool dispatch = false);
  ~InstalledPlatform();
  InstalledPlatform(const InstalledPlatform&) = delete;
  InstalledPlatform& operator=(const InstalledPlatform&) = delete;
};

// A recording platform installed for its own life, as InstalledPlatform
// installs one.
class InstalledRecordingPlatform : public RecordingPlatform {
 public:
  explicit InstalledRecordingPlatform(bool dispatch = false) : installed_(*this, dispatch) {}

 private:
  InstalledPlatform installed_;
};

}  // namespace kv::test
