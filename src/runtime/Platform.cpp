// The default platform and the slot through which a front end replaces it.
// Where the program lives and the process arguments come from the system:
// PlatformPosix.cpp and PlatformWin32.cpp.
#include "Platform.h"

#include <cstdio>

#include "Cp1251.h"
#include "ProcessState.h"

namespace kv {

std::string_view NoticeCaption() { return "Квалон"_cp; }

void Platform::SettingsNotSaved(std::string_view text) { ShowMessage(text, NoticeCaption()); }

void Platform::SettingsSavedAgain() {}

void ConsolePlatform::ShowMessage(std::string_view text, std::string_view caption) {
  std::string line = Cp1251ToUtf8(caption) + ": " + Cp1251ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void ConsolePlatform::OpenUrl(std::string_view) {}

Platform& CurrentPlatform() {
  static ConsolePlatform console;
  return process.platform != nullptr ? *process.platform : console;
}

void SetPlatform(Platform* platform) { process.platform = platform; }

}  // namespace kv
