#include "FrontEnd.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Look.h"
#include "QtPlatform.h"
#include "ToolTips.h"
#include "ViewBuilder.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElForm.h"

namespace kv {

void PrepareQtLook() { QApplication::setStyle(QStringLiteral("Windows")); }

namespace {
// The window speaks Russian whatever the locale, so Qt's own texts (a
// field's context menu, the buttons of a box) come from Qt's Russian
// translations. Without them installed, Qt's English texts stay.
void InstallQtTranslations() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto* translator = new QTranslator(qApp);  // lives with the application
  if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}
}  // namespace

RunningProgram::RunningProgram(QtPlatform& platform)
    : platform_(platform), scheme_(&BuildMainScheme()) {
  InstallQtTranslations();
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
