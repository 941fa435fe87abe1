// --factors: the exact definitions (the default), one rounding per row,
// below absolute zero refused; or the tables' factors, as before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/ScratchDir.h"

namespace kv::test {
namespace {

// One CLI run and everything it must produce: the exact stdout, the exact stderr and the exit
// status. In these rows a status of 0 means a result was printed, 2 means an option error and 3
// means a value below absolute zero.
struct FactorsCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;
  int status;
};

// Lets gtest print a failing case by its name alone, instead of dumping the whole struct.
void PrintTo(const FactorsCase& c, std::ostream* os) { *os << c.name; }

// Each name becomes the test's suffix through the generator passed to INSTANTIATE_TEST_SUITE_P, so
// every name must be unique and a valid identifier. The rows mix `--factors=x` and `--factors x`,
// so both spellings of the option are exercised.
const FactorsCase kCases[] = {
    // The faults of the six-digit factors, and the definitions' figures.
    {"WattByDefault", {"convert", "1", "W", "J/h"}, "3600\n", "", 0},
    {"WattTableAsked", {"convert", "1", "W", "J/h", "--factors=table"}, "3600.00477691793\n", "",
     0},
    {"WattExact", {"convert", "1", "W", "J/h", "--factors=exact"}, "3600\n", "", 0},
    {"AtmTable", {"convert", "1", "atm", "mmHg", "--factors", "table"}, "760.002553390693\n", "",
     0},
    {"AtmExact", {"convert", "1", "atm", "mmHg", "--factors", "exact"}, "759.999891725611\n", "",
     0},
    {"KgfExact", {"convert", "1", "kgf/cm2", "kPa", "--factors=exact"}, "98.0665\n", "", 0},
    {"GcalExact", {"convert", "1", "Gcal/h", "kW", "--factors=exact"}, "1163\n", "", 0},
    {"CelsiusTable", {"convert", "0", "degC", "K", "--factors=table"}, "273.16\n", "", 0},
    {"CelsiusExact", {"convert", "0", "degC", "K", "--factors=exact"}, "273.15\n", "", 0},
    {"CelsiusByDefault", {"convert", "0", "degC", "K"}, "273.15\n", "", 0},
    {"BelowByDefault", {"convert", "-1", "K"}, "",
     "kvalon-cli: VALUE \"-1\" is below absolute zero\n", 3},
    {"BelowInTablesMode", {"convert", "-1", "K", "degC", "--factors=table"}, "-274.16\n", "", 0},
    {"ZeroKelvinRankine", {"convert", "0", "K", "degRa", "--factors=exact"}, "0\n", "", 0},
    {"ZeroRankineKelvin", {"convert", "0", "degRa", "K", "--factors=exact"}, "0\n", "", 0},
    {"ZeroKelvinFahrenheit", {"convert", "0", "K", "degF", "--factors=exact"}, "-459.67\n", "", 0},
    {"AbsoluteZeroTyped", {"convert", "-459.67", "degF", "degC", "--factors=exact"}, "-273.15\n",
     "", 0},
    // Below absolute zero, in any scale, in the exact mode.
    {"BelowInCelsius", {"convert", "-300", "degC", "--factors=exact"}, "",
     "kvalon-cli: VALUE \"-300\" is below absolute zero\n", 3},
    {"BelowInKelvin", {"convert", "-0.01", "K", "--factors=exact"}, "",
     "kvalon-cli: VALUE \"-0.01\" is below absolute zero\n", 3},
    {"BelowInFahrenheit", {"convert", "temperature", "-4.6E2", "1", "--factors=exact"}, "",
     "kvalon-cli: VALUE \"-4.6E2\" is below absolute zero\n", 3},
    // The option's own errors.
    {"UnknownWhich", {"convert", "1", "W", "--factors=rough"}, "",
     "kvalon-cli: option --factors takes exact or table (see kvalon-cli --help)\n", 2},
    {"NoWhich", {"convert", "1", "W", "--factors"}, "",
     "kvalon-cli: option --factors takes exact or table (see kvalon-cli --help)\n", 2},
    {"NotForEval", {"eval", "1", "--factors=exact"}, "",
     "kvalon-cli: option --factors does not apply to eval (see kvalon-cli --help)\n", 2},
};

// The fixture is empty; it exists only to carry FactorsCase as the parameter type.
class FactorsTest : public ::testing::TestWithParam<FactorsCase> {};

// All three outputs are compared, so a run that prints the right result but also writes stray text
// to stderr still fails.
TEST_P(FactorsTest, PrintsAndExits) {
  const FactorsCase& c = GetParam();
  const CliResult got = RunCli(c.arguments);
  EXPECT_EQ(got.out, c.out);
  EXPECT_EQ(got.err, c.err);
  EXPECT_EQ(got.status, c.status);
}

// The lambda turns each case's name into the instantiated test's name, for example
// Cases/FactorsTest.PrintsAndExits/WattExact.
INSTANTIATE_TEST_SUITE_P(Cases, FactorsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved temperature below absolute zero leaves every row empty in the
// exact mode; the tables' mode shows its numbers.
TEST(Factors, SavedValueBelowAbsoluteZeroShowsNoResults) {
  ScratchDir dir;
  const std::string file = dir / "save.ft";
  // The settings file uses CRLF line ends. Its [savedate1] entry of -300 is what `show` reports as
  // the value, in degrees Celsius.
  WriteFileBytes(file, "[savedate1]\r\nDATA=-300\r\n[savt1]\r\nDATA=0\r\n");
  const CliResult exact = RunCli({"show", "temperature", "--settings", file, "--factors=exact"});
  EXPECT_EQ(exact.status, 0) << exact.err;
  const std::string shown = "value\t-300\nunit\tградус Цельсия\n";
  // In exact mode every row keeps its label and tab but has no number, and the run still exits
  // with 0.
  EXPECT_EQ(exact.out, shown + "°С\t\nF\t\nK\t\nРанкина\t\n°R\t\n");
  const CliResult table =
      RunCli({"show", "temperature", "--settings", file, "--factors=table"});
  EXPECT_EQ(table.status, 0) << table.err;
  // The tables' mode prints numbers even below absolute zero: the K row is -300 + 273.16 = -26.84,
  // using the tables' offset rather than 273.15.
  EXPECT_EQ(table.out, shown + "°С\t-300\nF\t-508\nK\t-26.84\nРанкина\t-48.3\n°R\t-240\n");
}

// With a settings file, the window's choice of factors saved there holds
// unless the run names its own.
TEST(Factors, TheSettingsFilesChoiceHoldsUnlessTheRunNamesOne) {
  ScratchDir dir;
  const std::string file = dir / "save.ft";
  // The [factors] entry of 1 selects the tables' factors. The next check confirms this, since 1 W
  // becomes 3600.00477691793 J/h instead of 3600.
  const std::string bytes = "[factors]\r\nDATA=1\r\n[savedate]\r\nDATA=2\r\n[savt]\r\nDATA=0\r\n";
  WriteFileBytes(file, bytes);
  const CliResult chosen = RunCli({"convert", "1", "W", "J/h", "--settings", file});
  EXPECT_EQ(chosen.out, "3600.00477691793\n") << chosen.err;
  const CliResult below = RunCli({"convert", "-1", "K", "degC", "--settings", file});
  // This is the tables' arithmetic: -1 K - 273.16 = -274.16, with no refusal for being below
  // absolute zero.
  EXPECT_EQ(below.out, "-274.16\n") << "the tables take any temperature";
  const CliResult named =
      RunCli({"convert", "1", "W", "J/h", "--settings", file, "--factors=exact"});
  // A `--factors` option on the command line outranks the file's saved choice.
  EXPECT_EQ(named.out, "3600\n") << named.err;
  // Reading the file back after the three runs shows its [factors] entry is unchanged, so no run
  // writes back to the settings file.
  EXPECT_NE(ReadFileBytes(file).find("[factors]\r\nDATA=1\r\n"), std::string::npos)
      << "a run changes no choice";
}

}  // namespace
}  // namespace kv::test
