// The platform's defaults on POSIX systems: /proc/self/exe, $TMPDIR, argv.
#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>

#include "Platform.h"

namespace kv {

std::string Platform::ExecutableDir() {
  char path[4096];
  // readlink writes no terminating zero, so the name is built from the returned length; a failure
  // (-1) or an empty result falls back to "./".
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string exe(path, static_cast<size_t>(length));
  // Keeping rfind + 1 leaves the trailing "/" in the result; with no "/" at all, npos + 1 wraps to
  // 0 and the result is "".
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string Platform::TempDir() {
  const char* set = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, so dir is never empty and back() is safe.
  std::string dir = set != nullptr && *set != '\0' ? set : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

bool Platform::CanCreateFilesIn(const std::string& dir) {
  return access(dir.c_str(), W_OK) == 0;
}

std::vector<std::string> ProcessArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace kv
#endif
