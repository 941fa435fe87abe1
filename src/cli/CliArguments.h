// The command line of kvalon-cli: one command word, its operands and a few
// options, in any order. Pure: nothing here touches a file or the scheme.
//
//   kvalon-cli [--settings FILE] COMMAND OPERAND... [--json|--degrees|--trace]
//
// Options are "--settings FILE" (also "--settings=FILE"), "--json",
// "--degrees", "--trace", "--factors=exact" or "--factors=table" (also
// "--factors WHICH"), "--lang ru" or "--lang en" (also "--lang=WHICH"),
// "--help" (also "-h") and "--version"; "--" ends the options. Another
// "--word", or "-" and one letter, is an unknown option.
// Any other argument, even one that begins with "-" (a negative VALUE such
// as "-40", an ARG such as "-2.5", the calculator key "-"), is positional:
// the first positional is the command word, the rest are its operands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/Messages.h"

namespace kv::cli {

enum class CommandKind { Help, Version, Convert, Show, Eval, Calc, Units };

struct CliRequest {
  CommandKind command = CommandKind::Help;
  std::vector<std::string> operands;    // UTF-8, as given
  std::optional<std::string> settings;  // --settings FILE
  bool json = false;                    // convert, show
  bool degrees = false;                 // eval
  bool trace = false;                   // calc
  bool tableFactors = false;            // convert, show: --factors=table (else exact)
  bool factorsGiven = false;            // --factors was given
  std::optional<Language> language;     // --lang (the last one given); else the locale's
};

// A request, or the one-line reason why the arguments are unusable.
struct ParsedArguments {
  CliRequest request;
  std::string error;  // empty: request is valid
};

// `arguments` are the process arguments without the program path.
// "--help" anywhere gives Help, then "--version" gives Version, whatever
// else stands there (keeping the language of "--lang" all the same).
// Errors: an unknown option, no command, an unknown command, a wrong number
// of operands, "--settings" without a file name (or an empty one), "--lang"
// without ru or en, an option that the command does not take. The error is
// in the language the tool speaks when it is called (ChooseLanguage).
ParsedArguments ParseArguments(std::span<const std::string> arguments);

// The text of "--help" (UTF-8) and of "--version".
std::string HelpText();
std::string VersionText();

}  // namespace kv::cli
