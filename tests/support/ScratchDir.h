// Scratch folders for tests, benchmarks and fuzzers, and whole-file reads
// and writes in bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::test {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with
// everything in it (made writable first) when the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view prefix = "kvalon-test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& path() const { return path_; }
  // The directory as a platform gives it: ending with "/".
  std::string dir() const { return path_.string() + "/"; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The whole file; "" when it cannot be read. (A std::string name is taken
// in the system's narrow encoding: on Windows build names that are not
// ASCII as fs::path from UTF-16 or u8"".)
std::string ReadFileBytes(const fs::path& path);
// Replaces the file with `bytes`.
void WriteFileBytes(const fs::path& path, std::string_view bytes);
// The names in a directory, sorted.
std::vector<std::string> DirNames(const fs::path& dir);

}  // namespace kv::test
