// Unit names as people type them: besides a unit list's own Russian name
// and its 0-based position, the label of the unit's result row and the
// ASCII names and symbols engineers use (bar, kPa, mmHg, degC, °F, m2, ha,
// kW, Gcal/h, ...). Names are compared with case made small (Latin and
// Cyrillic) and blanks left out, so " KPA " is kPa and "градус цельсия"
// is Celsius.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cli {

// One unit and every name the tool accepts for it.
struct UnitNames {
  int screen;                             // the tab of its screen
  int index;                              // position in the screen's unit list
  std::string_view rowLabel;              // the label of its result row, UTF-8
  std::vector<std::string_view> aliases;  // ASCII names and symbols, UTF-8
};

// Every unit of every screen, screen by screen in list order.
const std::vector<UnitNames>& AllUnitNames();

// A unit that a typed name matched.
struct UnitMatch {
  int screen;
  int index;
  std::string accepted;  // the name matched, as the table or the list spells it (UTF-8)
};

// The units whose names match `typed` (UTF-8). `lists` holds each screen's
// unit list items (Windows-1251) in tab order; `screen` limits the search to
// one screen. One entry per unit matched: none is unknown, several are
// ambiguous.
std::vector<UnitMatch> MatchUnit(const std::vector<std::vector<std::string>>& lists,
                                 std::optional<int> screen, std::string_view typed);

// The other accepted names of a unit (row label when it differs from the
// list's name, then the aliases), comma-separated; UTF-8.
std::string OtherNames(const UnitNames& unit, std::string_view listName);

// The list item (Windows-1251) as a UTF-8 name, without trailing spaces.
std::string ListName(const std::string& item);

}  // namespace kv::cli
