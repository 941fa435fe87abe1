#include "FrontEnd.h"

#include <QApplication>

#include "Look.h"
#include "QtPlatform.h"
#include "ToolTips.h"
#include "ViewBuilder.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElForm.h"

namespace kv {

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

void PrepareQtLook() { QApplication::setStyle(QStringLiteral("Windows")); }

RunningProgram::RunningProgram(QtPlatform& platform)
    : platform_(platform), scheme_(&BuildMainScheme()) {
  ToolTipManager::Instance();  // the library's start: tips for every control
  main_ = BuildMainViews(scheme_->mainWindow);
  platform_.SetOwner(main_.get());
  StartMainScheme();
  FocusFrontValueField(*main_);
}

RunningProgram::~RunningProgram() {
  CloseMainScheme();  // nothing when the user has closed it
  main_.reset();      // views go before the elements they show
  platform_.SetOwner(nullptr);
  DestroyMainScheme();
}

int RunFrontEnd(const std::string& argument1, QtPlatform& platform) {
  QApplication::setFont(ToFont(Font{}));  // message boxes as the windows
  SetPlatform(&platform);
  if (IsInfoArgument(argument1)) {
    ShowInfoBox();  // no window of ours, no settings file
  } else {
    RunningProgram program(platform);
    program.MainView().afterClose = [] { QCoreApplication::exit(0); };
    QApplication::exec();
  }
  SetPlatform(nullptr);
  return 0;
}

}  // namespace kv
