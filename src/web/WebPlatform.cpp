#include "web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "runtime/Cp1251.h"

// clang-format off
EM_JS(void, kv_page_alert, (const char* text), { KvDom.alert(UTF8ToString(text)); });
EM_JS(void, kv_page_open, (const char* address), { KvDom.open(UTF8ToString(address)); });
EM_JS(char*, kv_page_address, (const char* relative), {
  var address = new URL(UTF8ToString(relative), document.baseURI).href;
  var size = lengthBytesUTF8(address) + 1;
  var out = _malloc(size);
  stringToUTF8(address, out, size);
  return out;
});
// clang-format on

namespace kv {

void WebPlatform::ShowMessage(std::string_view text, std::string_view) {
  kv_page_alert(Cp1251ToUtf8(text).c_str());
}

std::string AddressBesidePage(const char* relative) {
  char* address = kv_page_address(relative);
  std::string copy(address);
  std::free(address);
  return copy;
}

void WebPlatform::OpenUrl(std::string_view address) {
  kv_page_open(std::string(address).c_str());
}

}  // namespace kv
