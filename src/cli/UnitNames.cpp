// The table of unit names and the lookup of a typed name in it.
#include "cli/UnitNames.h"

#include <charconv>

#include "runtime/Cp1251.h"

namespace kv::cli {

namespace {

// Case made small in Windows-1251 (Latin, Cyrillic, Ё) and blanks left out.
// nullopt when the text has a character Windows-1251 lacks.
std::optional<std::string> Key(std::string_view utf8) {
  std::string cp1251;
  if (!Utf8ToCp1251(utf8, cp1251)) return std::nullopt;
  std::string key;
  for (char c : cp1251) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == ' ' || byte == '\t') continue;
    if (byte >= 'A' && byte <= 'Z')
      byte = static_cast<unsigned char>(byte + 32);
    else if (byte >= 0xC0 && byte <= 0xDF)
      byte = static_cast<unsigned char>(byte + 32);
    else if (byte == 0xA8)
      byte = 0xB8;  // Ё
    key += static_cast<char>(byte);
  }
  return key;
}

std::optional<int> Position(std::string_view text) {
  int position = -1;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, position);
  if (text.empty() || text.front() == '-' || fault != std::errc() || stop != end)
    return std::nullopt;
  return position;
}

}  // namespace

const std::vector<UnitNames>& AllUnitNames() {
  static const std::vector<UnitNames> table = {
      {0, 0, "бар", {"bar"}},
      {0, 1, "мбар", {"mbar"}},
      {0, 2, "мкбар", {"ubar", "µbar"}},
      {0, 3, "Па", {"Pa"}},
      {0, 4, "кПа", {"kPa"}},
      {0, 5, "МПа", {"MPa"}},
      {0, 6, "мм.рт.ст.", {"mmHg"}},
      {0, 7, "ммВС", {"mmH2O"}},
      {0, 8, "мВС", {"mH2O"}},
      {0, 9, "кг/мм2", {"kgf/mm2"}},
      {0, 10, "кг/см2", {"kgf/cm2"}},
      {0, 11, "атм", {"atm"}},
      {1, 0, "°С", {"degC", "°C", "C"}},  // the row label ends in the Cyrillic Es
      {1, 1, "F", {"degF", "°F"}},
      {1, 2, "K", {}},
      {1, 3, "Ранкина", {"degRa"}},
      {1, 4, "°R", {"degRe"}},
      {2, 0, "мм2", {"mm2"}},
      {2, 1, "см2", {"cm2"}},
      {2, 2, "м2", {"m2"}},
      {2, 3, "км2", {"km2"}},
      {2, 4, "а", {"a"}},
      {2, 5, "га", {"ha"}},
      {3, 0, "кал/сек", {"cal/s"}},
      {3, 1, "кал/мин", {"cal/min"}},
      {3, 2, "ккал/сек", {"kcal/s"}},
      {3, 3, "ккал/мин", {"kcal/min"}},
      {3, 4, "Гкал/час", {"Gcal/h"}},
      {3, 5, "Вт", {"W"}},
      {3, 6, "кВт", {"kW"}},
      {3, 7, "МВт", {"MW"}},
      {3, 8, "Дж/сек", {"J/s"}},
      {3, 9, "Дж/мин", {"J/min"}},
      {3, 10, "Дж/час", {"J/h"}},
      {3, 11, "кДж/час", {"kJ/h"}},
  };
  return table;
}

std::string ListName(const std::string& item) {
  std::string name = Cp1251ToUtf8(item);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::vector<UnitMatch> MatchUnit(const std::vector<std::vector<std::string>>& lists,
                                 std::optional<int> screen, std::string_view typed) {
  std::vector<UnitMatch> found;
  const std::optional<std::string> key = Key(typed);
  const std::optional<int> position = Position(key ? std::string_view(*key) : typed);
  for (const UnitNames& unit : AllUnitNames()) {
    if (screen && unit.screen != *screen) continue;
    if (static_cast<size_t>(unit.screen) >= lists.size()) continue;
    const std::vector<std::string>& items = lists[static_cast<size_t>(unit.screen)];
    if (static_cast<size_t>(unit.index) >= items.size()) continue;
    std::vector<std::string> names = {ListName(items[static_cast<size_t>(unit.index)]),
                                      std::string(unit.rowLabel)};
    names.insert(names.end(), unit.aliases.begin(), unit.aliases.end());
    std::optional<std::string> accepted;
    if (position == unit.index) accepted = std::string(typed);
    for (const std::string& name : names)
      if (!accepted && key && Key(name) == key) accepted = name;
    if (accepted) found.push_back({unit.screen, unit.index, *accepted});
  }
  return found;
}

std::string OtherNames(const UnitNames& unit, std::string_view listName) {
  std::string out;
  auto add = [&out](std::string_view name) {
    if (!out.empty()) out += ", ";
    out += name;
  };
  if (unit.rowLabel != listName) add(unit.rowLabel);
  for (std::string_view alias : unit.aliases) add(alias);
  return out;
}

}  // namespace kv::cli
