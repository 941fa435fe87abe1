/*
 * Implements the page's platform services by calling EM_JS functions on the page's KvDom object,
 * converting the program's Windows-1251 texts to UTF-8 first. A failed settings write shows a
 * notice and starts a timer that calls RetrySettingsWrites every 250 ms until it reports success;
 * the retrying flag keeps only one such timer alive. ShowPageTexts is handed to a TextsWatch so
 * the page's own texts follow the language.
 */
#include "web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "settings/SettingsStore.h"
#include "web/LocalStorage.h"

// clang-format off
EM_JS(void, kv_page_alert, (const char* text), { KvDom.alert(UTF8ToString(text)); });
EM_JS(void, kv_page_notice, (const char* text), {
  KvDom.notice(text ? UTF8ToString(text) : null);
});
EM_JS(void, kv_page_open, (const char* address), { KvDom.open(UTF8ToString(address)); });
EM_JS(void, kv_page_store_later, (), { KvDom.storeLater(); });
EM_JS(int, kv_page_speaks_russian, (), { return KvDom.speaksRussian() ? 1 : 0; });
EM_JS(void, kv_page_texts, (const char* json), { KvDom.texts(JSON.parse(UTF8ToString(json))); });
// Resolves the address against the page's base URL and returns it in memory from _malloc, which
// the caller owns and must free, as AddressBesidePage does.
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
  // RetrySettingsWrites returning true ends the loop; while it returns false the timeout re-arms
  // itself.
  retrying = !RetrySettingsWrites();
  if (retrying) emscripten_set_timeout(&RetryWrites, kRetryCheckMs, nullptr);
}

constexpr std::string_view kDownloadHint =
    " Пока они есть только на экране: «Скачать save.ft» сохранит их в файл."_cp;

// A text of the page in the language in use, UTF-8.
std::string Shown(std::string_view russian) { return Cp1251ToUtf8(Translated(russian)); }

// Escapes only the double quote and the backslash: the text a"b becomes "a\"b", quotes included.
std::string JsonText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The page's own texts, outside the window's models, handed to the page.
void ShowPageTexts() {
  const std::pair<const char*, std::string_view> texts[] = {
      {"title", "Квалон"_cp},
      {"description", "Квалон: давление, температура, площадь, мощность и калькулятор"_cp},
      {"close", "Закрыть"_cp},
      {"copied", "Скопировано: "_cp},
      {"update", "Доступна новая версия — обновить"_cp},
      {"download", "Скачать save.ft"_cp},
      {"open", "Открыть save.ft…"_cp},
  };
  // Builds {"lang":code,"title":...} with one key per entry of texts, each value translated and
  // converted to UTF-8.
  std::string json = "{\"lang\":" + JsonText(std::string(LanguageCode(CurrentLanguage())));
  for (const auto& [name, russian] : texts)
    json += std::string(",\"") + name + "\":" + JsonText(Shown(russian));
  kv_page_texts((json + "}").c_str());
}

}  // namespace

void WebPlatform::SettingsNotSaved(std::string_view text) {
  std::string shown;
  switch (storage_.LastRefusal()) {
    case PageStorage::Outcome::Full:
      shown = Shown("Изменения не сохранены: в хранилище браузера для этой страницы нет места."_cp);
      break;
    case PageStorage::Outcome::Refused:
      shown = Shown("Изменения не сохранены: браузер не даёт этой странице хранить данные."_cp);
      break;
    // Any other outcome shows the store's own message, converted from Windows-1251 and closed with
    // a full stop.
    default:
      shown = Cp1251ToUtf8(text) + ".";
      break;
  }
  kv_page_notice((shown + Shown(kDownloadHint)).c_str());
  // The notice is shown on each failure, but the flag starts the timer only when no retry loop is
  // running.
  if (!retrying) {
    retrying = true;
    emscripten_set_timeout(&RetryWrites, kRetryCheckMs, nullptr);
  }
}

void WebPlatform::SettingsSavedAgain() { kv_page_notice(nullptr); }

Language WebPlatform::SystemLanguage() {
  return kv_page_speaks_russian() ? Language::Russian : Language::English;
}

WebPlatform::WebPlatform(const LocalStorage& storage)
    : storage_(storage), pageTexts_(std::make_unique<TextsWatch>(&ShowPageTexts)) {}

WebPlatform::~WebPlatform() = default;

void StoreSettingsAfterFrame() { kv_page_store_later(); }

std::string AddressBesidePage(const char* relative) {
  char* address = kv_page_address(relative);
  // Copies the malloc'd UTF-8 string before freeing it.
  std::string copy(address);
  std::free(address);
  return copy;
}

void WebPlatform::OpenUrl(std::string_view address) {
  kv_page_open(std::string(address).c_str());
}

}  // namespace kv
