
#include "runtime/Language.h"

// What the core needs from the platform and cannot do itself: message
// boxes, the shell's "open" verb, and where the program lives. The front
// end installs its own; tests install a recorder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace kv {

class Platform {
 public:
  virtual ~Platform() = default;
  // A modal box with one OK button; both texts are Windows-1251.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // Opens an address with the desktop's default handler, never a shell.
  virtual void OpenUrl(std::string_view address) = 0;
  // Directory of the running executable, ending in "/".
  virtual std::string ExecutableDir();
  // The temporary directory, ending in "/"; "" when there is none.
  virtual std::string TempDir();
  // Whether new files can be made in `dir` (ending in "/"). Plain settings
  // file names go to the executable's directory only when this holds.
  virtual bool CanCreateFilesIn(const std::string& dir);
  // A settings file could not be written: `text` (Windows-1251) names the
  // file and the reason. Called on the elements' thread, once per failure
  // (again only after a later success). By default a message box captioned
  // "Квалон".
  virtual void SettingsNotSaved(std::string_view text);
  // Everything that was pending when a failure was told has been written
  // since, and nothing is pending: what told it may go. Called on the
  // elements' thread, after that SettingsNotSaved, once. By default nothing.
  virtual void SettingsSavedAgain();
  // The language of the user's system: Russian when it is Russian,
  // English otherwise. By default Russian.
  virtual Language SystemLanguage();
};

// The language the environment names, as gettext reads it (and kvalon-cli):
// the messages' locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; unless it is C or POSIX (as an unset one is), the first
// entry of LANGUAGE ("de:ru_RU:en") that names Russian or English decides;
// else Russian when the messages' locale names ru_..., English otherwise.
Language LanguageOfEnvironment();
// Its parts, for kvalon-cli's own reading: the messages' locale (nullptr:
// none set), and the first entry of a LANGUAGE list that names Russian or
// English (nothing for none, or for nullptr).
const char* MessagesLocale();
std::optional<Language> FirstListedLanguage(const char* list);

// The caption of that box or notice, "Квалон" (Windows-1251).
std::string_view NoticeCaption();

// The headless default: messages go to stderr (UTF-8), addresses nowhere.
class ConsolePlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override;
};

#ifdef _WIN32
// The Windows platform: MessageBoxW and ShellExecuteW "open".
class WindowsPlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override;
  // The language of the user's interface (GetUserDefaultUILanguage).
  Language SystemLanguage() override;
};
#endif

// The process's arguments after the program's name, as UTF-8. On Windows
// they are read again from the wide command line (argv holds them in the
// ANSI code page, which loses most characters); elsewhere they are argv.
std::vector<std::string> ProcessArguments(int argc, char** argv);

// The installed platform; a ConsolePlatform until SetPlatform is called.
Platform& CurrentPlatform();
// Installs `platform` (not owned); nullptr goes back to the default.
void SetPlatform(Platform* platform);

}  // namespace kv
