// The unit catalog against itself and against everything made from it or
// written beside it: the tables' factors agree with the exact definitions to
// the tables' own precision, the factor resource holds the catalog's
// factors, each screen shows the catalog's names, and the manual page's
// unit tables, the bash completion and the README name what it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/ProcessState.h"
#include "runtime/Resources.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "screens/further/ElQuantitySwitch.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "screens/UnitCatalog.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

std::string SourceFile(const std::string& path) {
  std::ifstream file(std::string(KVALON_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// An exact decimal as a long double (a test of agreement to six digits
// needs no more).
long double Decimal(std::string_view text) {
  return static_cast<long double>(TextToReal(text));
}

// One unit in the quantity's base unit, for a unit without an offset.
long double InBase(const CatalogUnit& unit) {
  return Decimal(unit.exact.value) / Decimal(unit.exact.per);
}

// Every name of a unit that the command line takes, UTF-8.
std::set<std::string> CommandLineNames(const CatalogUnit& unit) {
  std::set<std::string> names = {Trimmed(Utf8(unit.listName)), Utf8(unit.rowLabel),
                                 std::string(unit.symbol)};
  for (const UnitAlias& alias : unit.aliases) names.insert(std::string(alias.name));
  return names;
}

bool IsExactDecimal(std::string_view text) {
  bool digit = false, point = false;
  for (char c : text) {
    if (c == '.' && !point) point = true;
    else if (c >= '0' && c <= '9') digit = true;
    else return false;
  }
  return digit;
}

// Every unit has all its facts, every definition is an exact decimal, and
// no two units of a quantity share a list name, a row label or a symbol.
TEST(UnitCatalog, EveryUnitIsWhollyDescribed) {
  std::set<std::string_view> names, captions;
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    SCOPED_TRACE(std::string(quantity->name));
    EXPECT_TRUE(names.insert(quantity->name).second);
    EXPECT_TRUE(captions.insert(quantity->caption).second);
    EXPECT_FALSE(quantity->caption.empty());
    EXPECT_FALSE(quantity->english.empty());
    EXPECT_FALSE(quantity->base.empty());
    ASSERT_FALSE(quantity->units.empty());
    EXPECT_LE(quantity->units.size(), 12u) << "a result panel pair shows at most twelve rows";
    // Only the first tabs' quantities have tables of factors.
    const bool tables = std::find(std::begin(kQuantities), std::end(kQuantities), quantity) !=
                        std::end(kQuantities);
    std::set<std::string_view> lists, rows, symbols;
    std::map<std::string, std::string_view> commandLine;  // every name, and whose
    for (const CatalogUnit& unit : quantity->units) {
      SCOPED_TRACE(std::string(unit.symbol));
      EXPECT_TRUE(lists.insert(unit.listName).second);
      EXPECT_TRUE(rows.insert(unit.rowLabel).second);
      EXPECT_TRUE(symbols.insert(unit.symbol).second);
      for (const std::string& name : CommandLineNames(unit)) {
        const auto [at, added] = commandLine.emplace(name, unit.symbol);
        EXPECT_TRUE(added || at->second == unit.symbol)
            << name << " names " << at->second << " too";
      }
      EXPECT_FALSE(unit.english.empty());
      EXPECT_FALSE(unit.source.empty());
      EXPECT_EQ(unit.table.in.empty(), !tables);
      for (char c : std::string(unit.symbol) + std::string(unit.english) +
                         std::string(quantity->english))
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "ASCII only";
      EXPECT_TRUE(IsExactDecimal(unit.exact.value)) << unit.exact.value;
      EXPECT_TRUE(IsExactDecimal(unit.exact.per)) << unit.exact.per;
      EXPECT_NE(Decimal(unit.exact.per), 0);
      EXPECT_TRUE(unit.exact.offset.empty() || IsExactDecimal(unit.exact.offset));
    }
  }
}

// The factor of a linear unit to the screen's chain unit (the one whose
// table factor is "1"), exactly.
struct Chain {
  const CatalogQuantity* quantity;
  bool outDivides;  // the row's table factor is a divisor (area)
};

// The tables' factors are the exact ones, or the Parts' six-digit ones:
// within 1e-5 of the exact ratio either way, and exact where the table is.
TEST(UnitCatalog, TableFactorsAgreeWithTheExactDefinitions) {
  const Chain chains[] = {{&catalog::kPressure, false},
                          {&catalog::kArea, true},
                          {&catalog::kPower, false}};
  for (const Chain& chain : chains) {
    SCOPED_TRACE(std::string(chain.quantity->name));
    long double chainInBase = 0;
    for (const CatalogUnit& unit : chain.quantity->units)
      if (unit.table.in == "1") chainInBase = InBase(unit);
    ASSERT_NE(chainInBase, 0);
    for (const CatalogUnit& unit : chain.quantity->units) {
      SCOPED_TRACE(std::string(unit.symbol));
      const long double toChain = InBase(unit) / chainInBase;
      EXPECT_NEAR(static_cast<double>(Decimal(unit.table.in) / toChain), 1.0, 1e-5);
      if (unit.table.out.empty()) {
        EXPECT_EQ(toChain, 1.0L) << "only the chain unit's row shows the value as received";
        continue;
      }
      const long double out = Decimal(unit.table.out);
      EXPECT_NEAR(static_cast<double>(chain.outDivides ? out / toChain : out * toChain), 1.0, 1e-5);
    }
  }
}

// The temperature formulas of the tables, at a few readings, agree with the
// exact rules within the tables' offsets (273.16 for 273.15, 459.7 for
// 459.67): at most 0.05 degrees.
TEST(UnitCatalog, TemperatureTablesAgreeWithTheExactRules) {
  const auto& units = catalog::kTemperatureUnits;
  // The tables' readings of `celsius` in each scale, as the result panel's
  // formulas and operations give them.
  auto table = [](double celsius) {
    return std::vector<double>{celsius, 9.0 / 5 * celsius + 32, celsius + 273.16,
                               9.0 / 5 * celsius + 32 + 459.7, celsius / 1.25};
  };
  ASSERT_EQ(std::size(units), 5u);
  EXPECT_EQ(units[1].table.out, "9 / 5 * %1 + 32");
  EXPECT_EQ(units[2].table.out, "273.16");
  EXPECT_EQ(units[3].table.out, "(9 / 5) * %1 + 32 + 459.7");
  EXPECT_EQ(units[4].table.out, "1.25");
  for (double celsius : {-273.15, -40.0, 0.0, 36.6, 1000.0}) {
    const std::vector<double> shown = table(celsius);
    for (size_t k = 0; k < std::size(units); ++k) {
      const UnitDefinition& exact = units[k].exact;
      const long double reading = celsius * Decimal(exact.per) / Decimal(exact.value) +
                                  (exact.offset.empty() ? 0 : Decimal(exact.offset));
      EXPECT_NEAR(shown[k], static_cast<double>(reading), 0.05)
          << units[k].symbol << " " << celsius;
    }
  }
}

// The power screen's factor list is the text resource "Str1": its lines are
// the catalog's factors to кал/сек.
TEST(UnitCatalog, PowerFactorResourceHoldsTheCatalogsFactors) {
  std::string_view resource = FindResource("Str1");
  std::vector<std::string> lines;
  std::string line;
  for (char c : resource) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else if (c != '\0') {
      line += c;
    }
  }
  ASSERT_GE(lines.size(), std::size(catalog::kPowerUnits));
  for (size_t k = 0; k < std::size(catalog::kPowerUnits); ++k)
    EXPECT_EQ(lines[k], catalog::kPowerUnits[k].table.in) << k;
}

// Each screen, built, shows each of its quantities' caption, the catalog's
// list names in its unit list and a row for each of the catalog's row
// labels; the screens show every quantity of the catalog, in its order.
TEST(UnitCatalog, EveryScreenShowsTheCatalogsNames) {
  std::vector<const CatalogQuantity*> shown;
  for (const ScreenPlan* plan : kScreenPlans) {
    SCOPED_TRACE(std::string(plan->name));
    ResetProcess();
    {
      InstalledRecordingPlatform platform;
      ScreenHost host(*plan);
      const QuantityScreen& screen = host.screen;
      EXPECT_EQ(plan->quantity, screen.Quantities().front());
      auto* several = screen.Panel<further::InputPanel>(PanelPlace::Input);
      if (several == nullptr) {
        EXPECT_EQ(plan->name, plan->quantity->name);
        EXPECT_EQ(plan->caption, plan->quantity->caption);
      }
      EnableDispatch();
      for (size_t q = 0; q < screen.Quantities().size(); ++q) {
        const CatalogQuantity& quantity = *screen.Quantities()[q];
        SCOPED_TRACE(std::string(quantity.name));
        shown.push_back(&quantity);
        if (several != nullptr) {
          several->quantitySwitch->Choose(static_cast<int>(q), false);
          EXPECT_EQ(several->quantityList->Items()[q], quantity.caption);
        }
        const std::vector<std::string>& items = screen.UnitList()->Items();
        std::multiset<std::string> labels;
        for (const ResultRow& row : screen.Rows())
          if (row.field->visible) labels.insert(row.label->Caption());
        ASSERT_EQ(items.size(), quantity.units.size());
        std::multiset<std::string> catalogLabels;
        for (size_t k = 0; k < items.size(); ++k) {
          EXPECT_EQ(items[k], quantity.units[k].listName) << k;
          catalogLabels.insert(std::string(quantity.units[k].rowLabel));
        }
        EXPECT_EQ(labels, catalogLabels);
      }
      DisableDispatch();
    }
    ResetProcess();
  }
  EXPECT_EQ(shown,
            std::vector<const CatalogQuantity*>(kEveryQuantity.begin(), kEveryQuantity.end()));
}

// --- Texts written beside the catalog ---------------------------------------

// A manual page's cell as text: the escapes of the unit tables made
// characters, italics dropped, the typed value or Celsius value as "%1".
std::string ManCell(std::string cell) {
  const std::pair<std::string, std::string> escapes[] = {
      {"\\fIt\\fP", "%1"}, {"\\fIC\\fP", "%1"}, {"\\(de", "°"}, {"\\(mc", "µ"},
      {"\\('e", "é"},      {"\\-", "-"},        {"\\ ", " "},
      {"\\&", ""}};
  for (const auto& [escape, character] : escapes)
    for (size_t at; (at = cell.find(escape)) != std::string::npos;)
      cell.replace(at, escape.size(), character);
  return Trimmed(cell);
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Whether a manual page's cell says one of the unit's facts.
bool CellFits(const CatalogUnit& unit, const std::string& cell) {
  std::set<std::string> facts = CommandLineNames(unit);
  if (unit.table.in.empty()) {
    // No table: the definition, one unit in the base unit or a quotient.
    facts.insert(std::string(unit.exact.value) +
                 (unit.exact.per == "1" ? "" : "/" + std::string(unit.exact.per)));
  } else {
    facts.insert(std::string(unit.table.in));
    facts.insert(unit.table.out.empty() ? "1" : std::string(unit.table.out));
  }
  if (facts.count(cell)) return true;
  // A definition too long for the page's width, cut after twenty digits or
  // more and marked so ("57.29577951308232087679...").
  if (unit.table.in.empty() && cell.size() > 23 && cell.ends_with("...") &&
      unit.exact.per == "1" && unit.exact.value.starts_with(cell.substr(0, cell.size() - 3)))
    return true;
  // A formula of the rows: it holds the table's figure.
  if (!unit.table.in.empty() && cell.find("%1") != std::string::npos)
    return cell.find(unit.table.in) != std::string::npos ||
           cell.find(unit.table.out) != std::string::npos;
  // A scale's name: a word of the English name (the accent left out, case
  // not counted).
  std::string english(unit.english);
  std::string plain = cell;
  for (size_t at; (at = plain.find("é")) != std::string::npos;) plain.replace(at, 2, "e");
  for (std::string* text : {&english, &plain})
    for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !plain.empty() && english.find(plain) != std::string::npos;
}

// Every row of each quantity's tables in the manual page's unit section
// names a unit of the catalog in its first column and says only that
// unit's facts; every unit of the catalog has a row.
TEST(UnitCatalog, ManualPageTablesSayWhatTheCatalogSays) {
  const std::string man = SourceFile("packaging/man/units.man");
  std::vector<std::string> sections = Split(man, "\n.SS ");
  for (const CatalogQuantity* each : kEveryQuantity) {
    const CatalogQuantity& quantity = *each;
    SCOPED_TRACE(std::string(quantity.name));
    // The section headed by the quantity's caption in parentheses.
    const std::string heading = "(" + Utf8(quantity.caption) + ")";
    const auto found = std::find_if(sections.begin(), sections.end(), [&](const std::string& section) {
      return section.substr(0, section.find('\n')).find(heading) != std::string::npos;
    });
    ASSERT_NE(found, sections.end());
    const std::string& section = *found;
    std::set<const CatalogUnit*> seen;
    for (const std::string& table : Split(section, ".TS\n")) {
      const size_t end = table.find(".TE");
      if (end == std::string::npos) continue;
      // the options, the format, the headings, the rule, then the rows
      std::vector<std::string> lines = Split(table.substr(0, end), "\n");
      for (size_t l = 4; l < lines.size(); ++l) {
        if (lines[l].empty()) continue;
        std::vector<std::string> cells = Split(lines[l], "@");
        const std::string first = ManCell(Split(cells[0], ",")[0]);
        const CatalogUnit* unit = nullptr;
        for (const CatalogUnit& u : quantity.units)
          if (u.symbol == first || Utf8(u.rowLabel) == first) unit = &u;
        ASSERT_NE(unit, nullptr) << lines[l];
        seen.insert(unit);
        for (const std::string& cell : cells)
          for (const std::string& name : Split(cell, ","))
            EXPECT_TRUE(CellFits(*unit, ManCell(name)))
                << "«" << ManCell(name) << "» in " << lines[l];
      }
    }
    EXPECT_EQ(seen.size(), quantity.units.size());
  }
}

// A bash array's words: blank-separated, "..." quoting a word with blanks.
std::vector<std::string> BashWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\n')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The completion offers for each screen exactly the names the command line
// takes for its units, and knows every screen by its name and caption.
TEST(UnitCatalog, CompletionOffersTheCatalogsNames) {
  const std::string script = SourceFile("packaging/completion/kvalon-cli");
  std::string screens;
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    SCOPED_TRACE(std::string(quantity->name));
    std::string variable(quantity->name);  // volume-flow: _kvalon_cli_units_volume_flow
    std::replace(variable.begin(), variable.end(), '-', '_');
    const std::string start = "_kvalon_cli_units_" + variable + "=(";
    const size_t at = script.find(start);
    ASSERT_NE(at, std::string::npos);
    const size_t end = script.find("\n)", at);
    const std::vector<std::string> words =
        BashWords(script.substr(at + start.size(), end - at - start.size()));
    std::set<std::string> offered(words.begin(), words.end());
    std::set<std::string> names;
    for (const CatalogUnit& unit : quantity->units) {
      const std::set<std::string> unitNames = CommandLineNames(unit);
      names.insert(unitNames.begin(), unitNames.end());
    }
    EXPECT_EQ(offered, names);
    std::string caption = Utf8(quantity->caption);
    std::string small;
    Utf8ToCp1251(caption, small);
    for (char& c : small)
      if (static_cast<unsigned char>(c) >= 0xC0 && static_cast<unsigned char>(c) < 0xE0) c += 0x20;
    // A caption of several words is quoted.
    std::string pattern = Cp1251ToUtf8(small);
    if (pattern.find_first_of(" ,") != std::string::npos) pattern = "\"" + pattern + "\"";
    EXPECT_NE(script.find(std::string(quantity->name) + " | " + pattern + ")"), std::string::npos);
    screens += (screens.empty() ? "" : " ") + std::string(quantity->name);
  }
  EXPECT_NE(script.find("for screen in " + screens + "; do"), std::string::npos);
}

// The README's list of ASCII names names every unit's symbol, and nothing
// the catalog does not know.
TEST(UnitCatalog, ReadmeNamesEverySymbol) {
  const std::string readme = SourceFile("README.md");
  const std::string start = "or an ASCII name or symbol: ";
  const size_t at = readme.find(start);
  ASSERT_NE(at, std::string::npos);
  const size_t end = readme.find(", and the usual", at);
  ASSERT_NE(end, std::string::npos);
  std::string list;
  int depth = 0;  // within a parenthesis: further names of the one before
  for (char c : readme.substr(at + start.size(), end - at - start.size())) {
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0) list += c == '\n' || c == ';' ? ',' : c;
  }
  std::set<std::string> listed;
  for (const std::string& item : Split(list, ",")) {
    const std::string name = Trimmed(Split(Trimmed(item), " ")[0]);
    if (!name.empty()) listed.insert(name);
  }
  std::set<std::string> symbols;
  for (const CatalogQuantity* quantity : kEveryQuantity)
    for (const CatalogUnit& unit : quantity->units) symbols.insert(std::string(unit.symbol));
  EXPECT_EQ(listed, symbols);
}

}  // namespace
}  // namespace kv::test
