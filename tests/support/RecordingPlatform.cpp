/*
 * Records message boxes, opened addresses and save reports in its public vectors, and reads and
 * writes "save.ft" in executableDir for the checks. InstalledPlatform resets the process, installs
 * the platform and switches dispatch on when asked, then resets the process again when it goes.
 */
#include "support/RecordingPlatform.h"

#include "runtime/Core.h"
#include "runtime/ProcessState.h"
#include "settings/IniText.h"

namespace kv::test {

void RecordingPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  messages.push_back({std::string(text), std::string(caption)});
}

void RecordingPlatform::OpenUrl(std::string_view address) { opened.emplace_back(address); }

void RecordingPlatform::SettingsNotSaved(std::string_view text) {
  notSaved.emplace_back(text);
  // The report is recorded first, and then the base Platform handles it as usual.
  Platform::SettingsNotSaved(text);
}

bool RecordingPlatform::FileExists() const { return fs::exists(SaveFt()); }

std::optional<std::string> RecordingPlatform::SavedText() const {
  // The file is checked first because ReadFileBytes gives "" for a missing file, just as for an
  // empty one.
  if (!FileExists()) return std::nullopt;
  return ReadFileBytes(SaveFt());
}

void RecordingPlatform::WriteFile(std::string_view text) const { WriteFileBytes(SaveFt(), text); }

std::optional<std::string> RecordingPlatform::Saved(std::string_view section) const {
  if (!FileExists()) return std::nullopt;
  std::string text = ReadFileBytes(SaveFt());
  std::optional<std::string_view> value = FindIniValue(text, section, "DATA");
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::vector<std::string> RecordingPlatform::Files() const { return DirNames(executableDir); }

InstalledPlatform::InstalledPlatform(Platform& platform, bool dispatch) {
  ResetProcess();
  SetPlatform(&platform);
  if (dispatch) EnableDispatch();
}

InstalledPlatform::~InstalledPlatform() { ResetProcess(); }

}  // namespace kv::test
