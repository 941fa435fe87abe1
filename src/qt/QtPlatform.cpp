#include "QtPlatform.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "Look.h"

namespace kv {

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
