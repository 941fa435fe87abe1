#include "FrontEnd.h"

#include <QApplication>

#include "Look.h"
#include "QtPlatform.h"
#include "ToolTips.h"
#include "ViewBuilder.h"
#include "shell/MainScheme_E89AF8.h"
#include "shell/Program.h"
#include "widgets/ElForm.h"

namespace kv {

void PrepareQtLook() { QApplication::setStyle(QStringLiteral("Windows")); }

int RunFrontEnd(const std::string& argument1, QtPlatform& platform) {
  QApplication::setFont(ToFont(Font{}));
  SetPlatform(&platform);
  if (IsInfoArgument(argument1)) {
    ShowInfoBox();  // no window of ours, no settings file
    SetPlatform(nullptr);
    return 0;
  }
  ToolTipManager::Instance();  // the library's start: tips for every control
  MainScheme_E89AF8& scheme = BuildMainScheme();
  std::unique_ptr<FormView> main = BuildMainViews(scheme.mainWindow);
  platform.SetOwner(main.get());
  main->afterClose = [] { QCoreApplication::exit(0); };
  StartMainScheme();
  FocusFrontValueField(*main);
  QApplication::exec();
  if (!scheme.mainWindow->closed) CloseMainScheme();  // the loop ended otherwise
  main.reset();  // views go before the elements they show
  platform.SetOwner(nullptr);
  DestroyMainScheme();
  SetPlatform(nullptr);
  return 0;
}

}  // namespace kv
