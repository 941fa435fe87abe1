#include "web/WebPlatform.h"

#include <emscripten.h>

#include <string>

#include "runtime/Cp1251.h"

// clang-format off
EM_JS(void, kv_page_alert, (const char* text), { KvDom.alert(UTF8ToString(text)); });
EM_JS(void, kv_page_open, (const char* address), { KvDom.open(UTF8ToString(address)); });
// clang-format on

namespace kv {

void WebPlatform::ShowMessage(std::string_view text, std::string_view) {
  kv_page_alert(Cp1251ToUtf8(text).c_str());
}

void WebPlatform::OpenUrl(std::string_view address) {
  kv_page_open(std::string(address).c_str());
}

}  // namespace kv
