// Running the built kvalon-cli from a test: fixed arguments, both output
// streams captured apart, the exit status.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {

struct CliResult {
  std::string out;  // stdout
  std::string err;  // stderr
  int status = -1;  // exit status; -1 when it did not exit normally
};

// Runs kvalon-cli with `arguments` (without the program path), in the
// directory `workDir` when given.
CliResult RunCli(const std::vector<std::string>& arguments, const std::string& workDir = "");

// The directory kvalon-cli lives in, ending in "/".
std::string CliDir();

// Sets the locale variables the runs inherit for one scope (nullptr:
// unset), then puts back what was there. LANGUAGE, the list gettext reads
// before them, is unset unless given.
class LocaleScope {
 public:
  LocaleScope(const char* lcAll, const char* lcMessages, const char* lang,
              const char* language = nullptr);
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  void Set(const char* name, const char* value);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kv::test
