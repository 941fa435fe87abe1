// The program's life: argument 1, the information box, and the main scheme
// held by the process state from building to destruction.
#include "shell/Program.h"

#include <cassert>
#include <memory>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "settings/IniFile.h"
#include "shell/MainWindowScheme.h"
#include "widgets/ElForm.h"

namespace kv {

std::string StripEnclosingQuotes(std::string_view argument) {
  if (argument.size() > 1 && argument.front() == '"' && argument.back() == '"')
    argument = argument.substr(1, argument.size() - 2);
  return std::string(argument);
}

bool IsInfoArgument(std::string_view argument1) {
  return StripEnclosingQuotes(argument1) == "/ih";
}

#ifndef KVALON_VERSION
#define KVALON_VERSION "2.6"
#endif

const char* CommandLineAnswer(std::string_view argument1) {
  if (argument1 == "--version") return "kvalon " KVALON_VERSION "\n";
  if (argument1 != "--help") return nullptr;
  return "Usage: kvalon [/ih | --help | --version]\n"
         "\n"
         "Квалон " KVALON_VERSION ": pressure, temperature, area and power converted between\n"
         "units in a window, with a calculator. Every value typed and unit picked is\n"
         "kept in save.ft next to the program.\n"
         "\n"
         "  /ih        show the information box and exit\n"
         "  --help     print this text and exit\n"
         "  --version  print the version and exit\n"
         "Any other argument opens the window as none does.\n"
         "\n"
         "Keys: Ctrl+Tab and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and\n"
         "Ctrl+PageUp to the previous one; in the calculator the digits, . + - * /\n"
         "Enter or = and Escape or Delete (CE) press its buttons. A decimal comma\n"
         "in the value field is the point.\n"
         "\n"
         "The same conversions from the command line: kvalon-cli --help\n";
}

void ShowInfoBox() {
  CurrentPlatform().ShowMessage("Сделано в конструкторе схем."_cp, "Сведения"_cp);
}

MainWindowScheme& BuildMainScheme() {
  // The process state holds the scheme until it is destroyed, so that the
  // start, close and destroy steps reach it. Nothing reads it while it is built.
  assert(process.mainScheme == nullptr && "the main scheme is built once per run");
  auto scheme = std::make_unique<MainWindowScheme>();
  MainWindowScheme& built = *scheme;
  process.mainScheme = std::move(scheme);
  return built;
}

MainWindowScheme* TheMainScheme() {
  return static_cast<MainWindowScheme*>(process.mainScheme.get());
}

void StartMainWindow(ElForm& mainWindow) {
  mainWindow.ApplyApplicationVisible();
  EnableDispatch();
  RunStartHooks();
}

void StartMainScheme() {
  AdoptSettingsBesideProgram("save.ft");  // before the screens restore from it
  StartMainWindow(*TheMainScheme()->mainWindow);
}

void CloseMainScheme() {
  MainWindowScheme* scheme = TheMainScheme();
  if (scheme != nullptr && !scheme->mainWindow->closed) scheme->mainWindow->UserClose();
}

void DestroyMainScheme() {
  process.mainScheme.reset();
  ResetRuntime();
}

int RunProgram(std::span<const std::string> arguments,
               const std::function<void(MainWindowScheme&)>& messageLoop) {
  if (IsInfoArgument(arguments.empty() ? std::string_view() : arguments[0])) {
    ShowInfoBox();
    return 0;
  }
  MainWindowScheme& scheme = BuildMainScheme();
  StartMainScheme();
  messageLoop(scheme);
  CloseMainScheme();
  DestroyMainScheme();
  return 0;
}

}  // namespace kv
