// Unit names as people type them: every accepted name of every unit gives
// exactly what the unit's Russian list name gives, with and without the
// screen, with blanks around; whole words in any case, symbols only as
// written; and VALUE with a decimal comma gives what it gives with the point.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliRun.h"
#include "runtime/Cp1251.h"
#include "screens/UnitCatalog.h"

namespace kv::test {
namespace {

struct UnitCase {
  std::string id;  // for the test's name
  std::string screen;
  std::string russian;             // the name in the unit list
  std::vector<std::string> names;  // every other name the tool accepts, as written
};

// Every unit of the catalog with its names: the ASCII symbol, the row label
// where it is not the list's name, the aliases.
std::vector<UnitCase> CatalogUnits() {
  std::vector<UnitCase> cases;
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    for (const CatalogUnit& unit : quantity->units) {
      UnitCase c = {std::string(unit.symbol), std::string(quantity->name),
                    Cp1251ToUtf8(unit.listName), {std::string(unit.symbol)}};
      for (char& ch : c.id)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      while (c.russian.ends_with(' ')) c.russian.pop_back();
      if (c.names.front() == c.russian) c.names.clear();  // the symbol is the list's name (BTU)
      const std::string row = Cp1251ToUtf8(unit.rowLabel);
      if (row != c.russian && (c.names.empty() || row != c.names.front())) c.names.push_back(row);
      for (const UnitAlias& alias : unit.aliases) c.names.emplace_back(alias.name);
      cases.push_back(c);
    }
  }
  return cases;
}

class UnitNameTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitNameTest, EveryNameGivesTheRussianNamesRows) {
  const UnitCase& unit = GetParam();
  const CliResult russian = RunCli({"convert", unit.screen, "1.5", unit.russian});
  ASSERT_EQ(russian.status, 0) << russian.err;
  ASSERT_FALSE(russian.out.empty());
  std::vector<std::string> names = unit.names;
  names.push_back(unit.russian);
  for (const std::string& name : names) {
    for (const std::string& typed : {name, "  " + name + " "}) {
      SCOPED_TRACE("«" + typed + "»");
      CliResult withScreen = RunCli({"convert", unit.screen, "1.5", typed});
      EXPECT_EQ(withScreen.out, russian.out);
      EXPECT_EQ(withScreen.status, 0) << withScreen.err;
      CliResult withoutScreen = RunCli({"convert", "1,5", typed});
      EXPECT_EQ(withoutScreen.out, russian.out) << "the screen from the unit, a decimal comma";
      EXPECT_EQ(withoutScreen.status, 0) << withoutScreen.err;
    }
  }
}

// `units` lists every name that convert accepts for the unit.
TEST_P(UnitNameTest, UnitsListsEveryName) {
  const UnitCase& unit = GetParam();
  const CliResult listed = RunCli({"units", unit.screen});
  ASSERT_EQ(listed.status, 0);
  // The line whose name is the list's name, whole (П, not Па·с).
  size_t at = listed.out.find(std::string("\t") + unit.russian + "\t");
  if (at == std::string::npos) at = listed.out.find(std::string("\t") + unit.russian + "\n");
  ASSERT_NE(at, std::string::npos);
  const std::string line = listed.out.substr(at, listed.out.find('\n', at) - at);
  for (const std::string& name : unit.names) {
    const bool present = line.find("\t" + name + ",") != std::string::npos ||
                         line.find(" " + name + ",") != std::string::npos ||
                         line.ends_with("\t" + name) || line.ends_with(" " + name);
    EXPECT_TRUE(present) << name << " in «" << line << "»";
  }
}

INSTANTIATE_TEST_SUITE_P(Units, UnitNameTest, ::testing::ValuesIn(CatalogUnits()),
                         [](const auto& info) { return info.param.id; });

// Whole words (screen names, full unit names, bar, atm, degC, ...) match in
// any case, Latin and Cyrillic alike.
TEST(UnitNames, WholeWordsMatchInAnyCase) {
  const struct {
    const char* screen;
    const char* typed;
    const char* russian;
  } rows[] = {
      {"pressure", "BAR", "бар"},
      {"pressure", "Бар", "бар"},
      {"pressure", "АТМ", "атм"},
      {"pressure", "Atm", "атм"},
      {"temperature", "DEGC", "градус Цельсия"},
      {"temperature", "ГРАДУС ЦЕЛЬСИЯ", "градус Цельсия"},
      {"temperature", "Градус фаренгейта", "градус Фаренгейта"},
      {"temperature", "ранкина", "градус Ранкина"},
      {"temperature", "DegRe", "градус Реомюра"},
      {"area", "Гектар", "гектар"},
      {"area", "СОТКА", "ар (сотка)"},
      {"area", "КВАДРАТНЫЙ МЕТР", "квадратный метр"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    const CliResult want = RunCli({"convert", row.screen, "3", row.russian});
    ASSERT_EQ(want.status, 0) << want.err;
    const CliResult got = RunCli({"convert", "3", row.typed});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, want.out);
  }
  const CliResult want = RunCli({"convert", "pressure", "2", "bar"});
  for (const char* screen : {"PRESSURE", "Pressure", "давление", "ДАВЛЕНИЕ", "Давление"}) {
    SCOPED_TRACE(screen);
    const CliResult got = RunCli({"convert", screen, "2", "bar"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, want.out);
  }
}

// In a symbol case is meaning: milli is not mega. A name that matches a
// symbol only when case is ignored is refused with the symbols meant, each
// with its unit's name in words, so the factor between them is plain.
TEST(UnitNames, SymbolsMatchOnlyAsWritten) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } rows[] = {
      {{"convert", "1", "mW", "W"}, "no unit \"mW\"; the power screen has \"MW\" (мегаватт)"},
      {{"convert", "1", "мВт", "Вт"}, "no unit \"мВт\"; the power screen has \"МВт\" (мегаватт)"},
      {{"convert", "1", "mPa", "Pa"},
       "no unit \"mPa\"; the pressure screen has \"MPa\" (мегапаскаль)"},
      {{"convert", "1", "Mbar", "Pa"},
       "no unit \"Mbar\"; the pressure screen has \"mbar\" (миллибар)"},
      {{"convert", "1", "KPA", "Pa"},
       "no unit \"KPA\"; the pressure screen has \"kPa\" (килопаскаль)"},
      {{"convert", "1", "мпа"}, "no unit \"мпа\"; the pressure screen has \"МПа\" (мегапаскаль)"},
      {{"convert", "1", "МВС"},
       "no unit \"МВС\"; the pressure screen has \"мВС\" (метр водяного столба)"},
      {{"convert", "1", "bar", "PA"}, "no unit \"PA\"; the pressure screen has \"Pa\" (паскаль)"},
      {{"convert", "power", "1", "KW"},
       "no unit \"KW\"; the power screen has \"kW\" (киловатт)"},
      {{"convert", "1", "k"}, "no unit \"k\"; the temperature screen has \"K\" (градус Кельвина)"},
      {{"convert", "1", "c"}, "no unit \"c\"; the temperature screen has \"C\" (градус Цельсия)"},
      {{"convert", "1", "HA"}, "no unit \"HA\"; the area screen has \"ha\" (гектар)"},
      {{"convert", "1", "A"}, "no unit \"A\"; the area screen has \"a\" (ар)"},
      {{"convert", "1", "МБАР"}, "no unit \"МБАР\"; the pressure screen has \"мбар\" (миллибар)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments[2]);
    const CliResult got = RunCli(row.arguments);
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, std::string("kvalon-cli: ") + row.error + "\n");
  }
  // As written, the same symbols are the units they name.
  EXPECT_EQ(RunCli({"convert", "1", "MW", "W"}).out, "1000000\n");
  EXPECT_EQ(RunCli({"convert", "1", "mbar", "Pa"}).out, "100\n");
  EXPECT_EQ(RunCli({"convert", "1", "hPa", "Pa"}).out, "100\n");
  EXPECT_EQ(RunCli({"convert", "1", "гПа", "мбар"}).out, "1\n");
}

TEST(UnitNames, ADecimalCommaInValueIsThePoint) {
  for (const char* screen : {"pressure", "temperature", "area", "power"}) {
    SCOPED_TRACE(screen);
    CliResult point = RunCli({"convert", screen, "-0.125", "1"});
    CliResult comma = RunCli({"convert", screen, "-0,125", "1"});
    ASSERT_EQ(point.status, 0) << point.err;
    EXPECT_EQ(comma.out, point.out);
    EXPECT_EQ(comma.status, 0) << comma.err;
  }
}

// The one target row is the row of the full output labelled for that unit.
TEST(UnitNames, OneTargetIsThatRowsText) {
  const CliResult all = RunCli({"convert", "power", "3", "kW"});
  ASSERT_EQ(all.status, 0);
  const std::pair<const char*, const char*> targets[] = {
      {"W", "Вт"}, {"Дж/час", "Дж/час"}, {"Gcal/h", "Гкал/час"}, {"11", "кДж/час"}};
  for (const auto& [target, label] : targets) {
    SCOPED_TRACE(target);
    const CliResult one = RunCli({"convert", "3", "kW", target});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_FALSE(one.out.empty());
    EXPECT_EQ(one.out.find('\t'), std::string::npos) << "the text alone";
    EXPECT_NE(all.out.find(std::string("\n") + label + "\t" + one.out), std::string::npos)
        << one.out;
  }
}

}  // namespace
}  // namespace kv::test
