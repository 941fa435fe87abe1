// The view tests run with a QApplication on Qt's offscreen platform (set
// here too, so that listing the tests needs no display).
#include <QApplication>

#include <gtest/gtest.h>

#include "qt/FrontEnd.h"

namespace {
// The offscreen platform cannot raise windows and says so each time.
QtMessageHandler next = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  if (next != nullptr) next(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  next = qInstallMessageHandler(QuietHandler);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  kv::PrepareQtLook();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
