#include "qt/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "qt/Look.h"
#include "settings/SettingsStore.h"

namespace kv {

namespace {
// Runs on the settings writer's thread: the report is told on the GUI thread.
void WakeGuiThread() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, [] { DeliverSettingsReports(); }, Qt::QueuedConnection);
}
}  // namespace

QtPlatform::QtPlatform() { SetSettingsReportWaker(WakeGuiThread); }

QtPlatform::~QtPlatform() { SetSettingsReportWaker(nullptr); }

void QtPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text), QMessageBox::Ok, owner_.data());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtPlatform::OpenUrl(std::string_view address) {
  QUrl url(ToQt(address), QUrl::StrictMode);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace kv
