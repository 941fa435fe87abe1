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

namespace {
const QString kNoticeName = QStringLiteral("settingsNotice");
}  // namespace

void QtPlatform::SettingsNotSaved(std::string_view text) {
  if (owner_.isNull()) {  // no window to type into: a box that waits
    Platform::SettingsNotSaved(text);
    return;
  }
  // Shown once the message loop runs, so after the main window, and without
  // taking the keyboard from the field the user is typing in. One notice:
  // a later failure changes its text.
  QPointer<QWidget> owner = owner_;
  QMetaObject::invokeMethod(
      owner.data(),
      [owner, message = ToQt(text)] {
        if (owner.isNull()) return;
        if (auto* shown = owner->findChild<QMessageBox*>(kNoticeName, Qt::FindDirectChildrenOnly)) {
          shown->setText(message);
          return;
        }
        auto* notice = new QMessageBox(QMessageBox::NoIcon, ToQt(NoticeCaption()), message,
                                       QMessageBox::Ok, owner.data());
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->setAttribute(Qt::WA_ShowWithoutActivating);
        notice->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        notice->setWindowModality(Qt::NonModal);
        notice->setObjectName(kNoticeName);
        notice->show();
      },
      Qt::QueuedConnection);
}

void QtPlatform::SettingsSavedAgain() {
  if (owner_.isNull()) return;
  // After the notice it withdraws, which is queued the same way.
  QPointer<QWidget> owner = owner_;
  QMetaObject::invokeMethod(
      owner.data(),
      [owner] {
        if (owner.isNull()) return;
        if (auto* shown = owner->findChild<QMessageBox*>(kNoticeName, Qt::FindDirectChildrenOnly)) {
          shown->setObjectName(QString());  // a failure from now on gets a new one
          shown->close();
        }
      },
      Qt::QueuedConnection);
}

void QtPlatform::OpenUrl(std::string_view address) {
  QUrl url(ToQt(address), QUrl::StrictMode);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace kv
