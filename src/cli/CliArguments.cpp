// Splitting the command line of kvalon-cli into a request.
#include "cli/CliArguments.h"

#include <string_view>

#ifndef KVALON_VERSION
#define KVALON_VERSION "2.6"
#endif

namespace kv::cli {

namespace {

struct CommandRule {
  std::string_view word;
  CommandKind kind;
  size_t minOperands;
  size_t maxOperands;         // SIZE_MAX: no limit
  bool json, degrees, trace;  // the options it takes
};

constexpr size_t Unlimited = SIZE_MAX;

constexpr CommandRule kCommands[] = {
    {"convert", CommandKind::Convert, 2, 4, true, false, false},
    {"show", CommandKind::Show, 1, 1, true, false, false},
    {"eval", CommandKind::Eval, 1, Unlimited, false, true, false},
    {"calc", CommandKind::Calc, 0, Unlimited, false, false, true},
    {"units", CommandKind::Units, 0, 1, false, false, false},
};

const CommandRule* FindCommand(std::string_view word) {
  for (const CommandRule& rule : kCommands)
    if (rule.word == word) return &rule;
  return nullptr;
}

std::string OperandCountError(const CommandRule& rule, size_t given) {
  std::string usage(rule.word);
  switch (rule.kind) {
    case CommandKind::Convert: usage += " [SCREEN] VALUE UNIT [TO]"; break;
    case CommandKind::Show: usage += " SCREEN"; break;
    case CommandKind::Eval: usage += " FORMULA [ARG...]"; break;
    case CommandKind::Units: usage += " [SCREEN]"; break;
    default: break;
  }
  return (given < rule.minOperands ? "too few operands; usage: " : "too many operands; usage: ") +
         usage;
}

// The options a request carries that `rule` does not take, as an error.
std::string UnwantedOption(const CommandRule& rule, const CliRequest& request) {
  auto refuse = [&](std::string_view option) {
    return "option " + std::string(option) + " does not apply to " + std::string(rule.word);
  };
  if (request.json && !rule.json) return refuse("--json");
  if (request.degrees && !rule.degrees) return refuse("--degrees");
  if (request.trace && !rule.trace) return refuse("--trace");
  return "";
}

// An argument that looks like an option but is none of ours: "--word", or
// "-" and one letter. "-40", "-2.5", "-" and "-%1" stay operands.
bool IsUnknownOption(std::string_view arg) {
  if (arg.starts_with("--")) return true;
  return arg.size() == 2 && arg[0] == '-' &&
         ((arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z'));
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> arguments) {
  ParsedArguments parsed;
  CliRequest& request = parsed.request;
  std::vector<std::string> positional;
  bool help = false, version = false, optionsEnded = false;
  std::string error;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (optionsEnded) positional.push_back(arg);
    else if (arg == "--") optionsEnded = true;
    else if (arg == "--help" || arg == "-h") help = true;
    else if (arg == "--version") version = true;
    else if (arg == "--json") request.json = true;
    else if (arg == "--degrees") request.degrees = true;
    else if (arg == "--trace") request.trace = true;
    else if (arg == "--settings") {
      if (i + 1 < arguments.size()) request.settings = arguments[++i];
      else if (error.empty()) error = "option --settings needs a file name";
    } else if (arg.starts_with("--settings=")) {
      request.settings = arg.substr(std::string_view("--settings=").size());
    } else if (IsUnknownOption(arg)) {
      if (error.empty()) error = "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (help || version) {
    request.command = help ? CommandKind::Help : CommandKind::Version;
    return parsed;
  }
  if (error.empty() && request.settings && request.settings->empty())
    error = "option --settings needs a file name";
  if (!error.empty()) {
    parsed.error = error;
    return parsed;
  }
  if (positional.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  const CommandRule* rule = FindCommand(positional.front());
  if (rule == nullptr) {
    parsed.error = "unknown command \"" + positional.front() + "\"";
    return parsed;
  }
  request.command = rule->kind;
  request.operands.assign(positional.begin() + 1, positional.end());
  size_t count = request.operands.size();
  if (count < rule->minOperands || count > rule->maxOperands)
    parsed.error = OperandCountError(*rule, count);
  else
    parsed.error = UnwantedOption(*rule, request);
  return parsed;
}

std::string VersionText() { return "kvalon-cli " KVALON_VERSION "\n"; }

std::string HelpText() {
  return R"(Usage: kvalon-cli [--settings FILE] COMMAND [OPERAND...] [OPTION...]

Квалон from the command line. The tool builds the converter's own screens
without a window and works them as a person at the window would: it picks a
unit, enters a value, presses calculator keys, and prints what the fields
show. Arguments and output are UTF-8.

Commands
  convert [SCREEN] VALUE UNIT [TO] [--json]
      Pick UNIT in the screen's unit list, enter VALUE into its value field
      (as one paste), and print every result row as LABEL<TAB>TEXT: the
      left result panel top to bottom, then the right one. With TO, print
      only the text of the row of unit TO, for scripts.
      SCREEN is pressure, temperature, area or power, or the tab caption
      (Давление, Температура, Площадь, Мощность); it may be left out when
      UNIT belongs to one screen only. UNIT and TO are a unit's name as the
      list shows it, the label of its result row, an ASCII name or symbol
      (bar, kPa, mmHg, mmH2O, kgf/cm2, atm, degC, °F, K, degRa, degRe,
      m2, ha, cal/s, kcal/min, Gcal/h, kW, kJ/h, ...; see "units"), or
      its 0-based position on SCREEN; case and blanks do not matter. A name that fits
      several units is refused with the candidates. VALUE is a number as
      the field takes it: 2, -40, .5, 1e3, 1E-3; a decimal comma (2,5) is
      the point.
      With --json: one line {"screen": ..., "value": ..., "unit": ...,
      "alias": the name UNIT was accepted by, "rows": [{"unit": LABEL,
      "text": TEXT}, ...]} (with TO, the one row).
        kvalon-cli convert 2 bar
        kvalon-cli convert 2 bar mmHg                 (prints 1500.128)
        kvalon-cli convert pressure 2,5 кПа --json
        kvalon-cli convert temperature -40 "градус Фаренгейта"
        kvalon-cli convert 100 degF degC
        kvalon-cli convert area 1 5

  show SCREEN [--json]
      Only the start-up restore (from --settings FILE, or nothing), then the
      screen: "value<TAB>..." and "unit<TAB>..." lines, then the rows as for
      convert. With --json the object of convert ("unit" is null when no
      unit is selected).
        kvalon-cli show power --settings save.ft

  eval FORMULA [ARG...] [--degrees]
      Evaluate FORMULA in the converter's formula language; %1, %2, ...
      are the ARGs, %0 is 0. Each ARG must be a number as the value field
      takes it (a decimal comma is the point). --degrees makes the angle
      functions work in degrees. Prints the result with 15 significant
      digits; a failure prints the formula element's message on stderr.
        kvalon-cli eval "9 / 5 * %1 + 32" 36.6
        kvalon-cli eval "%1 - %2" -2.5 4

  calc KEY... [--trace]
      Press the calculator's keys in order (0-9 . + - * / = CE; "," is
      the point) and print the display. --trace prints KEY<TAB>first
      operand<TAB>display after every key instead. A message the calculator
      shows (division by zero) goes to stderr, the keys after it are still
      pressed, and the status is 1.
        kvalon-cli calc 1 2 + 3 =
        kvalon-cli calc 1 / 3 = --trace

  units [SCREEN]
      List the units of SCREEN as INDEX<TAB>NAME<TAB>OTHER NAMES (the
      row label and the ASCII names, comma-separated): every name convert
      accepts. Without SCREEN, every screen's units, each line led by
      SCREEN<TAB>.
        kvalon-cli units area

Options
  --settings FILE  FILE is this run's "save.ft": the screens restore their
                   last value and unit from it at start and write every
                   change to it, exactly as the program does. Without it
                   the run reads and writes no file at all.
  --json           convert, show: print one JSON object.
  --degrees        eval: angles in degrees.
  --trace          calc: print the state after every key.
  --               End of options: what follows is an operand.
  -h, --help       Print this text.   --version  Print the version.
  Another --WORD, or - and one letter, is an unknown option. Any other
  argument that begins with "-" (-40, -2.5, the key -) is an operand.

Exit status
  0  done;  1  eval: the formula failed; calc: the calculator showed its
     error message (the message is on stderr);
  2  wrong usage (unknown option, screen, unit, key or command, an
     ambiguous unit, an ARG that is not a number, a text that
     Windows-1251 cannot hold);
  3  convert: the value field refused VALUE (not a number, or beyond the
     range of numbers, 1e400) or holds only the beginning of a number
     ("-", ".", "1e"); nothing is printed on stdout.
  4  --settings: a change could not be written to FILE (the reason is on
     stderr).
)";
}

}  // namespace kv::cli
