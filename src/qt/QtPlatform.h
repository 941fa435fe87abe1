// The platform under the Qt front end: modal message boxes owned by the main
// window once there is one, notices of failed saves that leave the keyboard
// alone, and addresses opened by the desktop's handler.
#pragma once

#include <QPointer>
#include <QWidget>

#include "runtime/Platform.h"

namespace kv {

class QtPlatform : public Platform {
 public:
  // Has the settings store's reports of failed saves told on the GUI
  // thread as soon as the writer meets them.
  QtPlatform();
  ~QtPlatform() override;

  // A modal box with one OK button and no icon, owned by the window given
  // to SetOwner (none before: then it has no owner, as the "/ih" box).
  void ShowMessage(std::string_view text, std::string_view caption) override;
  // Once there is an owner: a notice owned by it, shown when the message
  // loop next runs, that neither waits nor takes the keyboard focus (the
  // user goes on typing); while it is open, a later failure changes its
  // text instead of opening another. Without one: the modal box.
  void SettingsNotSaved(std::string_view text) override;
  // Closes that notice: everything it told of has been saved since.
  void SettingsSavedAgain() override;
  // QDesktopServices: the browser or file handler, never through a shell.
  // A failure shows nothing.
  void OpenUrl(std::string_view address) override;
  // The locale's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  Language SystemLanguage() override { return LanguageOfEnvironment(); }

  void SetOwner(QWidget* owner) { owner_ = owner; }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace kv
