// The default platform and the slot through which a front end replaces it.
#include "Platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Cp1251.h"
#include "ProcessState.h"

namespace kv {

namespace {
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

std::string Platform::ExecutableDir() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string exe(path, static_cast<size_t>(length));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string Platform::TempDir() {
  const char* dir = std::getenv("TMPDIR");
  return WithSlash(dir != nullptr && *dir != '\0' ? dir : "/tmp");
}

void Platform::SettingsNotSaved(std::string_view text) { ShowMessage(text, "Квалон"_cp); }

void ConsolePlatform::ShowMessage(std::string_view text, std::string_view caption) {
  std::string line = Cp1251ToUtf8(caption) + ": " + Cp1251ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void ConsolePlatform::OpenUrl(std::string_view) {}

Platform& CurrentPlatform() {
  static ConsolePlatform console;
  return process.platform != nullptr ? *process.platform : console;
}

void SetPlatform(Platform* platform) { process.platform = platform; }

}  // namespace kv
