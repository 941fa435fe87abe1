// The program's life: argument 1, the information box, and the main scheme
// held by one global from building to destruction.
#include "shell/Program.h"

#include <cassert>
#include <memory>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "shell/MainWindowScheme.h"
#include "widgets/ElForm.h"

namespace kv {

namespace {
std::unique_ptr<MainWindowScheme> mainScheme;
}  // namespace

std::string StripEnclosingQuotes(std::string_view argument) {
  if (argument.size() > 1 && argument.front() == '"' && argument.back() == '"')
    argument = argument.substr(1, argument.size() - 2);
  return std::string(argument);
}

bool IsInfoArgument(std::string_view argument1) {
  return StripEnclosingQuotes(argument1) == "/ih";
}

void ShowInfoBox() {
  CurrentPlatform().ShowMessage("Сделано в конструкторе схем."_cp, "Сведения"_cp);
}

MainWindowScheme& BuildMainScheme() {
  // The global holds the scheme until it is destroyed, so that the start,
  // close and destroy steps reach it. Nothing reads it while it is built.
  assert(mainScheme == nullptr && "the main scheme is built once per run");
  mainScheme = std::make_unique<MainWindowScheme>();
  return *mainScheme;
}

MainWindowScheme* TheMainScheme() { return mainScheme.get(); }

void StartMainScheme() { mainScheme->mainWindow->StartMain(); }

void CloseMainScheme() {
  if (mainScheme != nullptr && !mainScheme->mainWindow->closed) mainScheme->mainWindow->UserClose();
}

void DestroyMainScheme() {
  mainScheme.reset();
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
