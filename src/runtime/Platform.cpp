// The default platform and the slot through which a front end replaces it.
// Where the program lives and the process arguments come from the system:
// PlatformPosix.cpp and PlatformWin32.cpp.
#include "Platform.h"

#include <cstdio>
#include <cstdlib>

#include "Cp1251.h"
#include "Language.h"
#include "ProcessState.h"

namespace kv {

std::string_view NoticeCaption() { return Translated("Квалон"_cp); }

Language Platform::SystemLanguage() { return Language::Russian; }

Language LanguageOfEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string_view code(value);
    code = code.substr(0, code.find(':'));  // LANGUAGE is a list
    if (code == "C" || code == "POSIX" || code.starts_with("C.")) {
      if (std::string_view(name) == "LANGUAGE") continue;  // not used under C
      return Language::Russian;
    }
    Language language;
    if (LanguageFromCode(code, language)) return language;
  }
  return Language::Russian;
}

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
