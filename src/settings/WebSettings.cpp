// WebSettings: the checks of a loaded settings file and the repair of a
// stale write, over IniText and the settings store.
#include "settings/WebSettings.h"

#include <optional>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/SettingsStore.h"

namespace kv {

namespace {

// Far more than any settings file of the program holds, and far less than
// a page may keep.
constexpr size_t LoadedFileLimit = size_t{1} << 20;

bool IsControl(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// Why `bytes` is no settings file; "" when it is one.
std::string Unlike(std::string_view bytes) {
  if (bytes.size() > LoadedFileLimit)
    return std::string(Translated("он больше 1 МБ"_cp));
  IniLineReader reader(bytes);
  IniLine line;
  bool sections = false;
  for (int32_t number = 1; reader.Next(line); ++number) {
    for (size_t at = line.begin; at < line.next; ++at) {
      auto c = static_cast<unsigned char>(bytes[at]);
      if (IsControl(c))
        return std::string(Translated("в строке "_cp)) + IntToText(number) +
               std::string(Translated(" управляющий символ с кодом "_cp)) + IntToText(c);
    }
    if (line.kind == IniLineKind::Section) sections = true;
    if (line.kind == IniLineKind::BrokenSection || line.kind == IniLineKind::Other)
      return std::string(Translated("строка "_cp)) + IntToText(number) +
             std::string(Translated(" не раздел, не ключ и не комментарий"_cp));
  }
  if (!sections) return std::string(Translated("в нём нет ни одного раздела"_cp));
  return "";
}

}  // namespace

std::string ShownSettingsBytes(std::string_view fileName) {
  WaitForSettingsWrites();
  std::string path = SettingsPathFor(fileName, false);
  if (path.empty()) return "";
  std::string text = ReadSettingsFile(path).value_or("");
  for (const PendingSetting& change : PendingSettings(fileName))
    if (std::optional<std::string> changed =
            WriteIniValue(text, change.section, change.key, change.value))
      text = std::move(*changed);
  return text;
}

std::string ReplaceStoredSettings(std::string_view fileName, std::string_view bytes) {
  if (std::string why = Unlike(bytes); !why.empty())
    return std::string(Translated("Файл не похож на "_cp)) + std::string(fileName) + ": " + why +
           ".";
  SettingsWrite written = ReplaceSettingsFile(fileName, std::string(bytes));
  if (written.fault == SettingsFault::None) return "";
  std::string where = written.culprit.empty() ? std::string(fileName) : written.culprit;
  std::string shown;
  if (!Utf8ToCp1251(ShownSettingsPath(where), shown)) shown = where;
  return std::string(Translated("Не удалось сохранить настройки в "_cp)) + shown + ": " +
         SettingsFaultText(written.fault, written.error) + ".";
}

void StoredSettingsChangedElsewhere(std::string_view fileName, std::string_view before,
                                    std::string_view after) {
  for (const WrittenSetting& written : LastSettingsWrite(fileName)) {
    if (!written.after || FindIniValue(before, written.section, written.key) != written.after)
      continue;  // not this process's value any more when the other tab wrote
    if (FindIniValue(after, written.section, written.key) == written.before)
      RestoreIniValue(fileName, written.section, written.key, *written.after);
  }
}

}  // namespace kv
