// kvalon-cli: the converter's screens driven from the command line.
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  kv::cli::ParsedArguments parsed = kv::cli::ParseArguments(arguments);
  if (!parsed.error.empty()) {
    kv::cli::PrintError(parsed.error + " (see kvalon-cli --help)");
    return kv::cli::ExitUsage;
  }
  return kv::cli::RunRequest(parsed.request);
}
