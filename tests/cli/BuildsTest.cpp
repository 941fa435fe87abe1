// What a command builds, its commands run inside this process: a run that
// touches no settings file builds the one screen it works on, or nothing,
// and prints what the program prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliRun.h"
#include "runtime/ElContainer.h"
#include "runtime/ProcessState.h"
#include "screens/QuantityScreen.h"

namespace kv::test {
namespace {

// The inner schemes that one screen held alone builds: its panels and
// their save schemes.
uint64_t BuiltAlone(const ScreenPlan& plan) {
  const uint64_t before = InnerSchemesBuilt();
  { ScreenHost host(plan); }
  ResetProcess();
  return InnerSchemesBuilt() - before;
}

struct BuildCase {
  std::vector<std::string> arguments;
  const ScreenPlan* screen;  // the one screen built; nullptr: none
};

const BuildCase kCases[] = {
    {{"convert", "2", "bar", "mmHg"}, &kPressureScreen},
    {{"convert", "temperature", "-40", "1"}, &kTemperatureScreen},
    {{"convert", "1", "ha", "--json"}, &kAreaScreen},
    {{"convert", "Мощность", "3", "кВт", "Вт"}, &kPowerScreen},
    {{"show", "area"}, &kAreaScreen},
    {{"units"}, nullptr},
    {{"units", "power"}, nullptr},
};

TEST(CliBuilds, ARunWithoutSettingsBuildsOnlyItsScreen) {
  for (const BuildCase& c : kCases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    cli::ParsedArguments parsed = cli::ParseArguments(c.arguments);
    ASSERT_EQ(parsed.error, "");
    const uint64_t expected = c.screen == nullptr ? 0 : BuiltAlone(*c.screen);
    const uint64_t before = InnerSchemesBuilt();
    testing::internal::CaptureStdout();
    const int status = cli::RunRequest(parsed.request);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(InnerSchemesBuilt() - before, expected);
    EXPECT_EQ(status, cli::ExitDone);
    EXPECT_EQ(out, RunCli(c.arguments).out);
    ResetProcess();
  }
}

}  // namespace
}  // namespace kv::test
