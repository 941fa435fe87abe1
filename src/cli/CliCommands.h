// The commands of kvalon-cli. Each builds what it needs of the program
// headless (the one screen it works on, the whole main scheme when a
// settings file is given or for calc, nothing for units, one formula
// element for eval), drives
// the windowed elements through their user entry points and prints what the
// fields show: the tool computes nothing itself.
#pragma once

#include <string_view>

#include "cli/CliArguments.h"

namespace kv::cli {

// The exit statuses of the tool.
enum ExitStatus : int {
  ExitDone = 0,
  ExitFailed = 1,         // eval: the formula failed; calc: the calculator showed an error
  ExitUsage = 2,          // unknown screen, unit or key; text Windows-1251 lacks
  ExitRefused = 3,        // convert: the value field refused VALUE
  ExitNotSaved = 4,       // --settings: a change could not be written to FILE
  ExitNotWritten = 5,     // stdout or stderr could not be written
};

// Runs `request` (which ParseArguments accepted) and gives the exit status.
// Output goes to stdout, message boxes and errors to stderr, all UTF-8.
// Usage errors and a refused VALUE are found before the scheme starts, so
// they leave the --settings file as it was.
int RunRequest(const CliRequest& request);

// "kvalon-cli: <message>" and a line end on stderr.
void PrintError(std::string_view message);

// The status a run that ended with `status` exits with, once its output is
// flushed: `status` when stdout and stderr took everything. Otherwise a
// failure of stdout is told on stderr (a closed pipe, EPIPE, quietly), and
// a run that had not failed otherwise ends with ExitNotWritten.
int EndOutput(int status);

}  // namespace kv::cli
