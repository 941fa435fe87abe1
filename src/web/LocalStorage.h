// The page's localStorage as the settings files' storage (PageStorage).
#pragma once

#include "settings/PageStorage.h"

namespace kv {

class LocalStorage : public PageStorage {
 public:
  Outcome Get(const std::string& name, std::string& bytes) override;
  Outcome Set(const std::string& name, std::string_view bytes) override;
  Outcome Remove(const std::string& name) override;

  // Why the storage last refused a file: Full or Refused; Done while it
  // never has.
  Outcome LastRefusal() const { return lastRefusal_; }

 private:
  Outcome Noted(Outcome outcome);

  Outcome lastRefusal_ = Outcome::Done;
};

}  // namespace kv
