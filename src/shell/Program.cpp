// The program's life: argument 1, the information box, and the main scheme
// held by the process state from building to destruction.
#include "shell/Program.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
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
         "kept in save.ft: for the installed program in the user's configuration\n"
         "folder ($XDG_CONFIG_HOME/kvalon/, by default ~/.config/kvalon/; on Windows\n"
         "%APPDATA%\\kvalon\\), for a portable copy (kvalon.exe, or a build not\n"
         "installed) beside the program.\n"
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
  CurrentPlatform().ShowMessage(Translated("Сделано в конструкторе схем."_cp),
                                Translated("Сведения"_cp));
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

namespace {

// The program that is running, for a shutdown from inside its loop.
RunningProgram* running = nullptr;

// The models of every window forget their views.
void ForgetViews(ElControl& control) {
  control.SetView(nullptr);
  for (ElControl* child : control.Children()) ForgetViews(*child);
}

}  // namespace

void EndRunningProgram() {
  if (running == nullptr) return;
  if (!running->ended_) {
    SetPlatform(nullptr);  // no window may be shown any more: what is lost goes to stderr
    SetSettingsReportWaker(nullptr);  // nor anything posted to the toolkit
    running->Shutdown(false, true);
  }
  std::fflush(nullptr);
  std::_Exit(0);
}

MainSchemeLife::~MainSchemeLife() {
  Close();
  Destroy();
}

void MainSchemeLife::Start() {
  started_ = true;
  StartMainScheme();
}

void MainSchemeLife::Close() {
  if (started_ && !destroyed_) CloseMainScheme();  // nothing when the user has closed it
}

void MainSchemeLife::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  DestroyMainScheme();
}

namespace {

// `platform`, once the texts are in its system's language.
Platform& InSystemLanguage(Platform& platform) {
  SetLanguage(platform.SystemLanguage());
  return platform;
}

}  // namespace

RunningProgram::RunningProgram(Platform& platform, FrontEnd& frontEnd)
    : platform_(InSystemLanguage(platform)), frontEnd_(frontEnd) {
  SetSettingsWriteBehind(true);  // typing never waits for the disk
  frontEnd_.MakeViews(life_.Scheme());
  running = this;
  // Registered once the views exist, so that it runs before the static
  // objects made until then go (ElForm's list of windows among them).
  static const bool registered = std::atexit(&EndRunningProgram) == 0;
  (void)registered;
  life_.Start();
  frontEnd_.Focus();
}

RunningProgram::~RunningProgram() { Shutdown(userClosed_, false); }

void RunningProgram::Run() { userClosed_ = frontEnd_.RunLoop(); }

void RunningProgram::Shutdown(bool userClosed, bool leaveViews) {
  if (ended_) return;
  ended_ = true;
  if (leaveViews) {
    for (ElForm* form : ElForm::Windows()) ForgetViews(*form);
  }
  life_.Close();
  if (!leaveViews) frontEnd_.DropViews();
  life_.Destroy();
  // A loss is told in a box when the user closed the window; told to end,
  // the program must not wait for anyone: it goes to stderr.
  SetPlatform(userClosed ? &platform_ : nullptr);
  FinishSettingsWrites();
  running = nullptr;
}

int RunWindowProgram(std::string_view argument1, Platform& platform, FrontEnd& frontEnd) {
  Platform& before = CurrentPlatform();
  SetPlatform(&platform);
  if (IsInfoArgument(argument1)) {
    ShowInfoBox();  // no window of ours, no settings file
  } else {
    RunningProgram program(platform, frontEnd);
    program.Run();
  }
  SetPlatform(&before);
  return 0;
}

}  // namespace kv
