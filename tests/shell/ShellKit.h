// A test platform for whole-program runs: "save.ft" goes to a fresh
// temporary directory, message boxes and opened addresses are recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/Platform.h"

namespace kv::test {

class ProgramPlatform : public Platform {
 public:
  ProgramPlatform();  // installs itself
  ~ProgramPlatform() override;

  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view address) override;
  std::string ExecutableDir() override { return dir_; }

  bool SaveFileExists() const;
  // The value of key DATA in `section` of "save.ft"; "<none>" when absent.
  std::string Saved(std::string_view section) const;
  // Names of every file in the directory.
  std::vector<std::string> Files() const;

  struct Message {
    std::string text, caption;
  };
  std::vector<Message> messages;
  std::vector<std::string> opened;

 private:
  std::string dir_;
};

}  // namespace kv::test
