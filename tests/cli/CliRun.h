// Running the built kvalon-cli from a test: fixed arguments, both output
// streams captured apart, the exit status.
#pragma once

#include <string>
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

}  // namespace kv::test
