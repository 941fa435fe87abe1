// Unit names as people type them: every accepted name of every unit gives
// exactly what the unit's Russian list name gives, with and without the
// screen, in any case and with blanks around; and VALUE with a decimal
// comma gives what it gives with the point.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/CliRun.h"

namespace kv::test {
namespace {

struct UnitCase {
  const char* id;  // for the test's name
  const char* screen;
  const char* russian;             // the name in the unit list
  std::vector<std::string> names;  // every other name the tool accepts
};

const UnitCase kUnits[] = {
    {"bar", "pressure", "бар", {"bar"}},
    {"mbar", "pressure", "мбар", {"mbar"}},
    {"ubar", "pressure", "мкбар", {"ubar", "µbar"}},
    {"Pa", "pressure", "Па", {"Pa"}},
    {"kPa", "pressure", "кПа", {"kPa"}},
    {"MPa", "pressure", "МПа", {"MPa"}},
    {"mmHg", "pressure", "мм.рт.ст.", {"mmHg"}},
    {"mmH2O", "pressure", "ммВС", {"mmH2O"}},
    {"mH2O", "pressure", "мВС", {"mH2O"}},
    {"kgf_mm2", "pressure", "кг/мм2", {"kgf/mm2"}},
    {"kgf_cm2", "pressure", "кг/см2", {"kgf/cm2"}},
    {"atm", "pressure", "атм", {"atm"}},
    {"degC", "temperature", "градус Цельсия", {"degC", "°C", "C", "°С"}},
    {"degF", "temperature", "градус Фаренгейта", {"degF", "°F", "F"}},
    {"K", "temperature", "градус Кельвина", {"K"}},
    {"degRa", "temperature", "градус Ранкина", {"degRa", "Ранкина"}},
    {"degRe", "temperature", "градус Реомюра", {"degRe", "°R"}},
    {"mm2", "area", "квадратный миллиметр", {"mm2", "мм2"}},
    {"cm2", "area", "квадратный сантиметр", {"cm2", "см2"}},
    {"m2", "area", "квадратный метр", {"m2", "м2"}},
    {"km2", "area", "квадратный километр", {"km2", "км2"}},
    {"are", "area", "ар (сотка)", {"a", "а"}},
    {"ha", "area", "гектар", {"ha", "га"}},
    {"cal_s", "power", "кал/сек", {"cal/s"}},
    {"cal_min", "power", "кал/мин", {"cal/min"}},
    {"kcal_s", "power", "ккал/сек", {"kcal/s"}},
    {"kcal_min", "power", "ккал/мин", {"kcal/min"}},
    {"Gcal_h", "power", "Гкал/час", {"Gcal/h"}},
    {"W", "power", "Вт", {"W"}},
    {"kW", "power", "кВт", {"kW"}},
    {"MW", "power", "МВт", {"MW"}},
    {"J_s", "power", "Дж/сек", {"J/s"}},
    {"J_min", "power", "Дж/мин", {"J/min"}},
    {"J_h", "power", "Дж/час", {"J/h"}},
    {"kJ_h", "power", "кДж/час", {"kJ/h"}},
};

std::string Upper(const std::string& name) {  // ASCII only: what a user's Caps Lock does
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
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
    for (const std::string& typed : {name, Upper(name), "  " + name + " "}) {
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
  const size_t at = listed.out.find(std::string("\t") + unit.russian);
  ASSERT_NE(at, std::string::npos);
  const std::string line = listed.out.substr(at, listed.out.find('\n', at) - at);
  for (const std::string& name : unit.names) {
    const bool present = line.find("\t" + name + ",") != std::string::npos ||
                         line.find(" " + name + ",") != std::string::npos ||
                         line.ends_with("\t" + name) || line.ends_with(" " + name);
    EXPECT_TRUE(present) << name << " in «" << line << "»";
  }
}

INSTANTIATE_TEST_SUITE_P(Units, UnitNameTest, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.id); });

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
