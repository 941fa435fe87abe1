// What the settings store tells of a change it could not write, in the
// tool's language. The store speaks Russian, as the window program does:
// "Последние изменения не сохранены в FILE: REASON", or "Не удалось
// сохранить настройки в FILE: REASON", with "мешает файл OTHER: " before
// REASON when another file is in the way (FILE.lock, FILE.tmp); or, when
// the folder takes no files, "REASON в папку DIR", "папка DIR на диске
// только для чтения" or "нет папки DIR[, и создать её не удаётся: REASON]".
#pragma once

#include <string>
#include <string_view>

namespace kv::cli {

// The store's report `utf8` as the tool says it: unchanged under a Russian
// locale; otherwise in English, "The last changes were not saved to FILE:
// REASON" (the file in the way as "OTHER is in the way: "). A report of
// another shape is given as it stands.
std::string SettingsReportText(std::string_view utf8);

}  // namespace kv::cli
