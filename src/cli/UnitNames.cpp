// The table of unit names and the lookup of a typed name in it.
#include "cli/UnitNames.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <span>
#include <utility>

#include "runtime/Cp1251.h"


namespace kv::cli {

namespace {

// Only space and tab count as blanks; other whitespace stays part of a name.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Keeps case, so symbols compared through it still tell mW from MW.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!IsBlank(c)) out += c;
  return out;
}

// Case made small (Latin, Cyrillic), Ё and ё written е as most people
// type them (Объем is Объём), and blanks left out, on UTF-8.
std::string Folded(std::string_view utf8) {
  std::string key;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (IsBlank(utf8[i])) continue;
    // The rest of this chain relies on UTF-8: Cyrillic А–П (D0 90–9F) become а–п (D0 B0–BF), Р–Я
    // (D0 A0–AF) become р–я (D1 80–8F), and Ё (D0 81) and ё (D1 91) both become е (D0 B5), so
    // "Объём" and "объем" fold alike.
    if (byte >= 'A' && byte <= 'Z') {
      key += static_cast<char>(byte + 32);
    } else if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А to П
      key += '\xD0';
      key += static_cast<char>(next + 0x20);
      ++i;
    } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р to Я
      key += '\xD1';
      key += static_cast<char>(next - 0x20);
      ++i;
    } else if ((byte == 0xD0 && next == 0x81) || (byte == 0xD1 && next == 0x91)) {  // Ё, ё
      key += "\xD0\xB5";
      ++i;
    } else {
      // Any other byte, including a lead byte with no follower at the end (next is then 0), is
      // copied unchanged.
      key += utf8[i];
    }
  }
  return key;
}

// A non-negative decimal int with nothing after it: "3" gives 3; "", "-1", "3a" and values beyond
// int give nullopt.
std::optional<int> Position(std::string_view text) {
  int position = -1;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, position);
  if (text.empty() || text.front() == '-' || fault != std::errc() || stop != end)
    return std::nullopt;
  return position;
}

// One name of a unit and how it is compared.
struct Name {
  std::string text;  // UTF-8
  // True: compared through SameWord in any case; false: a symbol, equal only as written, blanks
  // aside.
  bool word;
};

// Every name of `unit`, its list name (`item`) first.
std::vector<Name> NamesOf(const UnitNames& unit, const std::string& item) {
  // The list name comes first because NamesInOtherCase falls back on names.front() for a unit with
  // no full name.
  std::vector<Name> names = {{ListName(item), unit.listNameIsWord},
                             {std::string(unit.rowLabel), unit.rowLabelIsWord}};
  for (const UnitAlias& alias : unit.aliases) names.push_back({std::string(alias.name), alias.word});
  return names;
}

// Calls `visit(unit, names)` for each unit of `screen` (or of every screen)
// that its screen's list holds.
template <class Visit>
void ForEachUnit(const std::vector<std::vector<std::string>>& lists, std::optional<int> screen,
                 Visit visit) {
  for (const UnitNames& unit : AllUnitNames()) {
    if (screen && unit.screen != *screen) continue;
    // A unit whose screen or position lies beyond `lists` is skipped, so a short list hides the
    // catalog's extra units.
    if (static_cast<size_t>(unit.screen) >= lists.size()) continue;
    const std::vector<std::string>& items = lists[static_cast<size_t>(unit.screen)];
    if (static_cast<size_t>(unit.index) >= items.size()) continue;
    visit(unit, NamesOf(unit, items[static_cast<size_t>(unit.index)]));
  }
}

}  // namespace

bool SameWord(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

const std::vector<UnitNames>& AllUnitNames() {
  // Built once, on the first call, from the catalog's Windows-1251 texts converted to UTF-8.
  static const std::vector<UnitNames> table = [] {
    std::vector<UnitNames> units;
    for (size_t screen = 0; screen < std::size(kEveryQuantity); ++screen) {
      const std::span<const CatalogUnit> catalog = kEveryQuantity[screen]->units;
      for (size_t index = 0; index < catalog.size(); ++index) {
        const CatalogUnit& unit = catalog[index];
        UnitNames names = {static_cast<int>(screen), static_cast<int>(index),
                           Cp1251ToUtf8(unit.rowLabel), Cp1251ToUtf8(unit.fullName), {},
                           unit.listNameIsWord, unit.rowLabelIsWord};
        // The symbol joins the aliases only when it differs from the row label, so that name is
        // not listed twice.
        if (unit.symbol != unit.rowLabel)
          names.aliases.push_back(UnitAlias(unit.symbol, unit.symbolIsWord));
        names.aliases.insert(names.aliases.end(), unit.aliases.begin(), unit.aliases.end());
        units.push_back(std::move(names));
      }
    }
    return units;
  }();
  return table;
}

// Only trailing spaces are cut, not tabs.
std::string ListName(const std::string& item) {
  std::string name = item;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::vector<UnitMatch> MatchUnit(const std::vector<std::vector<std::string>>& lists,
                                 std::optional<int> screen, std::string_view typed) {
  std::vector<UnitMatch> found;
  const std::string bare = WithoutBlanks(typed);
  const std::optional<int> position = Position(bare);
  ForEachUnit(lists, screen, [&](const UnitNames& unit, const std::vector<Name>& names) {
    std::optional<std::string> accepted;
    // A typed position wins over names and is reported as typed; without a screen, "2" matches the
    // third unit of every screen and so is ambiguous.
    if (position == unit.index) accepted = std::string(typed);
    for (const Name& name : names) {
      // The first name that matches ends the search, so each unit is reported at most once.
      if (accepted) break;
      if (name.word ? SameWord(typed, name.text) : bare == WithoutBlanks(name.text))
        accepted = name.text;
    }
    if (accepted) found.push_back({unit.screen, unit.index, *accepted});
  });
  return found;
}

std::vector<OtherCaseMatch> NamesInOtherCase(const std::vector<std::vector<std::string>>& lists,
                                             std::optional<int> screen, std::string_view typed) {
  std::vector<OtherCaseMatch> found;
  ForEachUnit(lists, screen, [&](const UnitNames& unit, const std::vector<Name>& names) {
    const std::string fullName =
        unit.fullName.empty() ? names.front().text : std::string(unit.fullName);
    for (const Name& name : names)
      if (!name.word && SameWord(typed, name.text) &&
          std::none_of(found.begin(), found.end(),
                       [&](const OtherCaseMatch& m) { return m.name == name.text; }))
        found.push_back({unit.screen, name.text, fullName});
  });
  return found;
}

std::string OtherNames(const UnitNames& unit, std::string_view listName) {
  std::string out;
  auto add = [&out](std::string_view name) {
    if (!out.empty()) out += ", ";
    out += name;
  };
  // The row label is left out when it equals the list name; with no aliases either the result is
  // empty.
  if (unit.rowLabel != listName) add(unit.rowLabel);
  for (const UnitAlias& alias : unit.aliases) add(alias.name);
  return out;
}

}  // namespace kv::cli
