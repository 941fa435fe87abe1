// The platform under the native front end: message boxes owned by the main
// window once there is one (the "/ih" box has none), the shell's "open"
// verb, and the settings writer's failures told on the GUI thread.
#pragma once

#include <windows.h>

#include "runtime/Platform.h"

namespace kv {

class Win32Platform : public WindowsPlatform {
 public:
  // Has the settings store's reports of failed saves told on this (the
  // GUI) thread as soon as the writer meets them, through a message-only
  // window that the writer's thread posts to.
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // A modal box with one OK button and no icon, owned by the window given
  // to SetOwner (none before).
  void ShowMessage(std::string_view text, std::string_view caption) override;
  // Once there is an owner: a notice owned by it (class "KvalonNotice"),
  // shown when the message loop next runs, that neither waits nor takes
  // the keyboard focus; a later one takes its place. Without one: the
  // modal box.
  void SettingsNotSaved(std::string_view text) override;
  // Closes that notice: everything it told of has been saved since.
  void SettingsSavedAgain() override;

  void SetOwner(HWND owner) { owner_ = owner; }

 private:
  HWND owner_ = nullptr;
};

}  // namespace kv
