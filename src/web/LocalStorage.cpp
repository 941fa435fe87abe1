#include "web/LocalStorage.h"

#include <emscripten.h>

// clang-format off
// The length of the item `key` (bytes, `keyLength` of them), kept by the
// page for kv_storage_take; -1 when there is no such item, -2 when the
// page may not use its storage (turned off, or no localStorage at all).
EM_JS(int, kv_storage_fetch, (const char* key, int keyLength), {
  try {
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
    var text = globalThis.localStorage.getItem(name);
    Module["kvFetched"] = text;
    return text === null ? -1 : text.length;
  } catch (e) {
    return -2;
  }
});

// Copies the item fetched last into `out`, one byte per character.
EM_JS(void, kv_storage_take, (char* out), {
  var text = Module["kvFetched"];
  for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
  Module["kvFetched"] = null;
});

// Sets the item `key` to `length` bytes at `data`: 0 when set, 2 when the
// storage is refused, 3 when it is full (setItem throws QuotaExceededError).
EM_JS(int, kv_storage_set, (const char* key, int keyLength, const char* data, int length), {
  var storage;
  try {
    storage = globalThis.localStorage;
  } catch (e) {
    return 2;
  }
  if (!storage) return 2;
  var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
  var parts = [];
  for (var at = 0; at < length; at += 8192) {
    var end = Math.min(length, at + 8192);
    parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + at, data + end)));
  }
  try {
    storage.setItem(name, parts.join(""));
    return 0;
  } catch (e) {
    return e && e.name === "SecurityError" ? 2 : 3;
  }
});

// Removes the item `key`: 0 when it is gone, 2 when the storage is refused.
EM_JS(int, kv_storage_remove, (const char* key, int keyLength), {
  try {
    var name = String.fromCharCode.apply(null, HEAPU8.subarray(key, key + keyLength));
    globalThis.localStorage.removeItem(name);
    return 0;
  } catch (e) {
    return 2;
  }
});
// clang-format on

namespace kv {

namespace {
PageStorage::Outcome OutcomeOf(int code) {
  switch (code) {
    case 0: return PageStorage::Outcome::Done;
    case 3: return PageStorage::Outcome::Full;
    default: return PageStorage::Outcome::Refused;
  }
}
}  // namespace

PageStorage::Outcome LocalStorage::Get(const std::string& name, std::string& bytes) {
  const int length = kv_storage_fetch(name.data(), static_cast<int>(name.size()));
  if (length == -1) return Outcome::Missing;
  if (length < 0) return Noted(Outcome::Refused);
  bytes.resize(static_cast<size_t>(length));
  kv_storage_take(bytes.data());
  return Outcome::Done;
}

PageStorage::Outcome LocalStorage::Set(const std::string& name, std::string_view bytes) {
  return Noted(OutcomeOf(kv_storage_set(name.data(), static_cast<int>(name.size()), bytes.data(),
                                        static_cast<int>(bytes.size()))));
}

PageStorage::Outcome LocalStorage::Remove(const std::string& name) {
  return Noted(OutcomeOf(kv_storage_remove(name.data(), static_cast<int>(name.size()))));
}

PageStorage::Outcome LocalStorage::Noted(Outcome outcome) {
  if (outcome != Outcome::Done) lastRefusal_ = outcome;
  return outcome;
}

}  // namespace kv
