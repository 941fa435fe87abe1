#include "web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <string>

#include "runtime/Cp1251.h"
#include "settings/SettingsStore.h"
#include "web/LocalStorage.h"

// clang-format off
EM_JS(void, kv_page_alert, (const char* text), { KvDom.alert(UTF8ToString(text)); });
EM_JS(void, kv_page_notice, (const char* text), {
  KvDom.notice(text ? UTF8ToString(text) : null);
});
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

namespace {

// How often the page looks whether a failed write is due again (the store
// keeps the pauses between tries).
constexpr double kRetryCheckMs = 250;
bool retrying = false;

void RetryWrites(void*) {
  retrying = !RetrySettingsWrites();
  if (retrying) emscripten_set_timeout(&RetryWrites, kRetryCheckMs, nullptr);
}

constexpr char kDownloadHint[] =
    " Пока они есть только на экране: «Скачать save.ft» сохранит их в файл.";

}  // namespace

void WebPlatform::SettingsNotSaved(std::string_view text) {
  std::string shown;
  switch (storage_.LastRefusal()) {
    case PageStorage::Outcome::Full:
      shown = "Изменения не сохранены: в хранилище браузера для этой страницы нет места.";
      break;
    case PageStorage::Outcome::Refused:
      shown = "Изменения не сохранены: браузер не даёт этой странице хранить данные.";
      break;
    default:
      shown = Cp1251ToUtf8(text) + ".";
      break;
  }
  kv_page_notice((shown + kDownloadHint).c_str());
  if (!retrying) {
    retrying = true;
    emscripten_set_timeout(&RetryWrites, kRetryCheckMs, nullptr);
  }
}

void WebPlatform::SettingsSavedAgain() { kv_page_notice(nullptr); }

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
