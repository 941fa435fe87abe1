// The platform services on a page: boxes are the browser's alert, an
// address opens in a new browsing context (never with access back to this
// page), the program's folder is the root of the page's storage, and
// settings the storage did not take are told by a notice in the page.
#pragma once

#include <memory>

#include "runtime/Language.h"
#include "runtime/Platform.h"

namespace kv {

class LocalStorage;

class WebPlatform : public Platform {
 public:
  // `storage`: the settings' storage, which tells why it refused a write.
  // The page's own texts (its menu, the update bar, the title) follow the
  // language from here on.
  explicit WebPlatform(const LocalStorage& storage);
  ~WebPlatform() override;

  void ShowMessage(std::string_view text, std::string_view caption) override;
  // A notice in the page below the window (not a box: it stays while the
  // user goes on), naming the browser's storage and what it refused, with
  // the button that downloads save.ft as the screens show it. While it is
  // shown, the writes are tried again as the desktop's writer tries them.
  void SettingsNotSaved(std::string_view text) override;
  // Takes the notice away.
  void SettingsSavedAgain() override;
  void OpenUrl(std::string_view address) override;
  std::string ExecutableDir() override { return "/"; }
  std::string TempDir() override { return "/tmp/"; }
  bool CanCreateFilesIn(const std::string&) override { return true; }
  // The first of the browser's languages that the program speaks.
  Language SystemLanguage() override;

 private:
  const LocalStorage& storage_;
  std::unique_ptr<TextsWatch> pageTexts_;
};

// For SetSettingsWriteLater: has the page store the changes of the settings
// (kv_settings_store) after the frame that shows them, or at once when it
// is hidden or goes away.
void StoreSettingsAfterFrame();

// The absolute address of `relative` beside the page (UTF-8).
std::string AddressBesidePage(const char* relative);

}  // namespace kv
