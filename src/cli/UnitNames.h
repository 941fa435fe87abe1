// Unit names as people type them, all in UTF-8: besides a unit list's own Russian name
// and its 0-based position, the label of the unit's result row, the ASCII
// names and symbols engineers use (bar, kPa, mmHg, degC, °F, m2, ha, kW,
// Gcal/h, ...) and the usual Russian notations (кгс/см², мм рт. ст., гПа,
// кДж/ч, ...). Blanks do not count. In a symbol, case is meaning (mW and
// MW, мПа and МПа): a symbol matches only as written. Whole words (full
// unit names such as «градус Цельсия», bar, atm, degC) match in any case,
// Latin and Cyrillic.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/UnitCatalog.h"

namespace kv::cli {

// One unit and every name the tool accepts for it.
struct UnitNames {
  int screen;                       // its quantity's position in kEveryQuantity
  int index;                        // position in the screen's unit list
  std::string rowLabel;             // the label of its result row, UTF-8 (a symbol)
  std::string fullName;             // the unit's Russian name in words, UTF-8; "" when the
                                    //   list's own name is that
  std::vector<UnitAlias> aliases;   // in the order `units` lists them
  bool listNameIsWord = false;      // the list's own name is a whole word
  bool rowLabelIsWord = false;      // so is the row label
};

// Every unit of every screen, screen by screen in list order, made from
// the unit catalog: the ASCII symbol (unless it is the row label) first
// among the aliases.
const std::vector<UnitNames>& AllUnitNames();

// A unit that a typed name matched.
struct UnitMatch {
  int screen;
  int index;
  std::string accepted;  // the name matched, as the table or the list spells it (UTF-8)
};

// The units whose names match `typed`. `lists` holds each screen's unit
// list items in tab order; `screen` limits the search to
// one screen. One entry per unit matched: none is unknown, several are
// ambiguous.
std::vector<UnitMatch> MatchUnit(const std::vector<std::vector<std::string>>& lists,
                                 std::optional<int> screen, std::string_view typed);

// A symbol that a typed name would match if case did not count.
struct OtherCaseMatch {
  int screen;
  std::string name;      // the symbol as written (mbar for "Mbar"), UTF-8
  std::string fullName;  // its unit's name in words (миллибар), UTF-8
};

// The symbols that `typed` would match if case did not count, each once,
// in table order; for a name that matches no unit.
std::vector<OtherCaseMatch> NamesInOtherCase(const std::vector<std::vector<std::string>>& lists,
                                             std::optional<int> screen, std::string_view typed);

// True when `a` and `b` (UTF-8) are the same word: blanks left out, case
// made small (Latin, Cyrillic, Ё).
bool SameWord(std::string_view a, std::string_view b);

// The other accepted names of a unit (row label when it differs from the
// list's name, then the aliases and the words), comma-separated; UTF-8.
std::string OtherNames(const UnitNames& unit, std::string_view listName);

// The list item as a name: without trailing blanks.
std::string ListName(const std::string& item);

}  // namespace kv::cli
