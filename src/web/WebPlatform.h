// The platform services on a page: boxes are the browser's alert, an
// address opens in a new browsing context (never with access back to this
// page), and the program's folder is the root of the page's storage.
#pragma once

#include "runtime/Platform.h"

namespace kv {

class WebPlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override;
  std::string ExecutableDir() override { return "/"; }
  std::string TempDir() override { return "/tmp/"; }
  bool CanCreateFilesIn(const std::string&) override { return true; }
};

// The absolute address of `relative` beside the page (UTF-8).
std::string AddressBesidePage(const char* relative);

}  // namespace kv
