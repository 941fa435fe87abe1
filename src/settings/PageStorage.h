// The storage of a page in the browser: named items of bytes that outlive
// the page (localStorage). The settings files of the browser build are its
// items (IniFileWeb.cpp); the browser front end installs the storage before
// the first file is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class PageStorage {
 public:
  enum class Outcome : uint8_t {
    Done,
    Missing,  // no such item
    Refused,  // the page may not use its storage (turned off, or none)
    Full,     // the storage has no room left
  };
  virtual ~PageStorage() = default;
  // The item's bytes, one per character of its text.
  virtual Outcome Get(const std::string& name, std::string& bytes) = 0;
  virtual Outcome Set(const std::string& name, std::string_view bytes) = 0;
  virtual Outcome Remove(const std::string& name) = 0;
};

// Installs `storage` (not owned); with none, every settings file is refused.
// Only the browser build keeps its files there.
void SetPageStorage(PageStorage* storage);

}  // namespace kv
