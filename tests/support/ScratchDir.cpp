/*
 * Makes a uniquely named directory under the system's temporary directory and removes it, with
 * everything in it, on destruction. Also gives whole-file byte reads and writes and sorted
 * directory listings.
 */
#include "support/ScratchDir.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace kv::test {

#ifdef _WIN32
namespace {
// MinGW has no mkdtemp: the same pattern, filled in until a new directory
// is made.
char* mkdtemp(char* pattern) {
  std::string_view text(pattern);
  // The last six characters, the XXXXXX of the pattern, are the ones replaced.
  size_t at = text.size() - 6;
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    for (size_t i = at; i < text.size(); ++i) pattern[i] = letters[std::rand() % 36];
    std::error_code error;
    // create_directory is false for a name already taken, so a clash draws new letters, up to 1000
    // times.
    if (fs::create_directory(fs::path(pattern), error)) return pattern;
  }
  return nullptr;
}
}  // namespace
#endif

ScratchDir::ScratchDir(std::string_view prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();  // nothing can run without it
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Owner rights are added first so remove_all can enter a directory a test made read-only; errors
  // are ignored rather than thrown.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string ReadFileBytes(const fs::path& path) {
  // Opened at the end, tellg gives the size: a 10-byte file makes a 10-byte string, which is then
  // read from offset 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return "";
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> DirNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kv::test
