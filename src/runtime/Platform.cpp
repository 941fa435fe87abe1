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

namespace {

// The language part of a locale name ("ru_RU.UTF-8", "en", "de_AT@euro").
std::string_view LanguagePart(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

// Whether the locale `name` (nullptr: unset) is the C locale, in which
// gettext leaves LANGUAGE unread.
bool IsCLocale(const char* name) {
  if (name == nullptr) return true;
  const std::string_view locale(name);
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

const char* MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

std::optional<Language> FirstListedLanguage(const char* list) {
  if (list == nullptr) return std::nullopt;
  for (std::string_view rest(list); !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string_view code = LanguagePart(rest.substr(0, colon));
    if (code == "ru") return Language::Russian;
    if (code == "en") return Language::English;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return std::nullopt;
}

Language LanguageOfEnvironment() {
  const char* messages = MessagesLocale();
  if (!IsCLocale(messages))
    if (const std::optional<Language> listed = FirstListedLanguage(std::getenv("LANGUAGE")))
      return *listed;
  if (messages != nullptr && LanguagePart(messages) == "ru") return Language::Russian;
  return Language::English;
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
