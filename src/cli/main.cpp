// kvalon-cli: the converter's screens driven from the command line.
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/Messages.h"
#include "runtime/Platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments = kv::ProcessArguments(argc, argv);
  kv::cli::ParsedArguments parsed = kv::cli::ParseArguments(arguments);
  if (parsed.request.language) {
    // The tool speaks the language --lang chose, its usage errors too.
    kv::cli::ChooseLanguage(parsed.request.language);
    if (!parsed.error.empty()) parsed = kv::cli::ParseArguments(arguments);
  }
  if (!parsed.error.empty()) {
    kv::cli::PrintError(kv::cli::Say("{1} (see kvalon-cli --help)", {parsed.error}));
    return kv::cli::EndOutput(kv::cli::ExitUsage);
  }
  return kv::cli::EndOutput(kv::cli::RunRequest(parsed.request));
}
