// kvalon-cli's English for the settings store's Russian reports.
#include "cli/SettingsReport.h"

#include <optional>
#include <utility>

#include "cli/Boundary.h"
#include "cli/Messages.h"
#include "settings/IniFile.h"

namespace kv::cli {

namespace {

// The store's opening words, and the tool's English for them.
constexpr std::pair<std::string_view, std::string_view> kLeads[] = {
    {"Последние изменения не сохранены в ", "The last changes were not saved to "},
    {"Не удалось сохранить настройки в ", "Could not save the settings to "},
};
// What stands before the file in the way, and before an error number.
constexpr std::string_view kInTheWay = "мешает файл ";
constexpr std::string_view kSystemError = "ошибка системы ";

// The faults the store names in words of their own.
constexpr SettingsFault kNamedFaults[] = {
    SettingsFault::Nowhere,     SettingsFault::Link,     SettingsFault::NotRegular,
    SettingsFault::TooLarge,    SettingsFault::NoDirectory, SettingsFault::Denied,
    SettingsFault::ReadOnly,    SettingsFault::NoSpace,  SettingsFault::Locked,
    SettingsFault::ForeignOwner,
};

std::string_view EnglishFault(SettingsFault fault) {
  switch (fault) {
    case SettingsFault::None: break;
    case SettingsFault::Nowhere: return "there is no folder for settings";
    case SettingsFault::Link: return "it is a symbolic link";
    case SettingsFault::NotRegular: return "it is not a regular file";
    case SettingsFault::TooLarge: return "the file is too large";
    case SettingsFault::NoDirectory: return "there is no such folder";
    case SettingsFault::Denied: return "no permission to write";
    case SettingsFault::ReadOnly: return "the disk is read-only";
    case SettingsFault::NoSpace: return "the disk is full";
    case SettingsFault::Locked: return "another program holds the file";
    case SettingsFault::ForeignOwner:
      return "the file was left by another user in a folder shared by several users";
    case SettingsFault::Failed: break;
  }
  return "";
}

// The store's words for why (UTF-8) in English; nullopt for other words.
std::optional<std::string> EnglishReason(std::string_view reason) {
  for (SettingsFault fault : kNamedFaults)
    if (reason == FromScheme(SettingsFaultText(fault, 0))) return std::string(EnglishFault(fault));
  if (!reason.starts_with(kSystemError)) return std::nullopt;
  std::string_view number = reason.substr(kSystemError.size());
  if (number.empty() || number.find_first_not_of("-0123456789") != std::string_view::npos)
    return std::nullopt;
  return "system error " + std::string(number);
}

// The words after "FILE: " in English: the file in the way, the folder
// that takes no files, or the reason alone; nullopt for other words.
std::optional<std::string> EnglishTail(std::string_view tail) {
  constexpr std::string_view kNoFolder = "нет папки ";
  constexpr std::string_view kCannotMake = ", и создать её не удаётся: ";
  constexpr std::string_view kFolder = "папка ";
  constexpr std::string_view kReadOnlyFolder = " на диске только для чтения";
  constexpr std::string_view kInFolder = " в папку ";
  if (tail.starts_with(kNoFolder)) {
    std::string_view folder = tail.substr(kNoFolder.size());
    size_t cannot = folder.find(kCannotMake);
    if (cannot == std::string_view::npos) return "there is no folder " + std::string(folder);
    std::optional<std::string> why = EnglishReason(folder.substr(cannot + kCannotMake.size()));
    if (!why) return std::nullopt;
    return "there is no folder " + std::string(folder.substr(0, cannot)) +
           ", and it cannot be made: " + *why;
  }
  if (tail.starts_with(kFolder) && tail.ends_with(kReadOnlyFolder))
    return "the folder " +
           std::string(tail.substr(kFolder.size(),
                                   tail.size() - kFolder.size() - kReadOnlyFolder.size())) +
           " is on a read-only disk";
  if (tail.starts_with(kInTheWay)) {
    // The reason has no ": " of its own; a file's name may.
    std::string_view rest = tail.substr(kInTheWay.size());
    size_t colon = rest.rfind(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<std::string> why = EnglishReason(rest.substr(colon + 2));
    if (!why) return std::nullopt;
    return std::string(rest.substr(0, colon)) + " is in the way: " + *why;
  }
  if (size_t in = tail.find(kInFolder); in != std::string_view::npos) {
    if (std::optional<std::string> why = EnglishReason(tail.substr(0, in)))
      return *why + " in the folder " + std::string(tail.substr(in + kInFolder.size()));
  }
  return EnglishReason(tail);
}

}  // namespace

std::string SettingsReportText(std::string_view utf8) {
  if (SpeaksRussian()) return std::string(utf8);
  for (const auto& [russian, english] : kLeads) {
    if (!utf8.starts_with(russian)) continue;
    // The file's name may hold ": " too: the first place after which the
    // words are the store's own is where the file ends.
    std::string_view rest = utf8.substr(russian.size());
    for (size_t colon = rest.find(": "); colon != std::string_view::npos;
         colon = rest.find(": ", colon + 1)) {
      if (std::optional<std::string> tail = EnglishTail(rest.substr(colon + 2)))
        return std::string(english) + std::string(rest.substr(0, colon)) + ": " + *tail;
    }
    break;
  }
  return std::string(utf8);
}

}  // namespace kv::cli
