#include "qt/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "qt/Look.h"
#include "runtime/Cp1251.h"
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

void QtPlatform::SettingsNotSaved(std::string_view text) {
  if (owner_.isNull()) {  // no window to type into: a box that waits
    Platform::SettingsNotSaved(text);
    return;
  }
  // Shown once the message loop runs, so after the main window, and without
  // taking the keyboard from the field the user is typing in.
  QPointer<QWidget> owner = owner_;
  QMetaObject::invokeMethod(
      owner.data(),
      [owner, message = ToQt(text)] {
        if (owner.isNull()) return;
        auto* notice = new QMessageBox(QMessageBox::NoIcon, ToQt(NoticeCaption()), message,
                                       QMessageBox::Ok, owner.data());
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->setAttribute(Qt::WA_ShowWithoutActivating);
        notice->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        notice->setWindowModality(Qt::NonModal);
        notice->setObjectName(QStringLiteral("settingsNotice"));
        notice->show();
      },
      Qt::QueuedConnection);
}

void QtPlatform::OpenUrl(std::string_view address) {
  QUrl url(ToQt(address), QUrl::StrictMode);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace kv
