/*
 * A test platform that gives each run a fresh temporary directory: the constructor creates it with
 * mkdtemp and installs the object as the platform, and the destructor uninstalls it and deletes
 * the directory with everything in it. Message boxes and opened addresses are only appended to
 * public lists, and the helpers read "save.ft" from the same directory that ExecutableDir reports.
 */
#include "shell/ShellKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/IniText.h"

namespace kv::test {

ProgramPlatform::ProgramPlatform() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvshellXXXXXX").string();
  // mkdtemp replaces the XXXXXX in place inside the string's buffer, so pattern then holds the
  // real name; without a directory the platform cannot work, so it aborts.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  // The trailing slash lets dir_ + "save.ft" form a path directly.
  dir_ = pattern + "/";
  SetPlatform(this);
}

ProgramPlatform::~ProgramPlatform() {
  SetPlatform(nullptr);
  std::error_code ignored;
  // The error_code overload keeps remove_all from throwing inside the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

void ProgramPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  messages.push_back({std::string(text), std::string(caption)});
}

void ProgramPlatform::OpenUrl(std::string_view address) { opened.emplace_back(address); }

bool ProgramPlatform::SaveFileExists() const { return std::filesystem::exists(dir_ + "save.ft"); }

std::string ProgramPlatform::Saved(std::string_view section) const {
  std::ifstream in(dir_ + "save.ft", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<std::string_view> value = FindIniValue(text, section, "DATA");
  return value ? std::string(*value) : "<none>";
}

std::vector<std::string> ProgramPlatform::Files() const {
  std::vector<std::string> names;
  // Only the top level is listed, in whatever order directory_iterator yields.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace kv::test
