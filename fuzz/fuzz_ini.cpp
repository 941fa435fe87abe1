// The settings file module on arbitrary files: write one key, read it back.
// The input is three length bytes (section, key, value), then those names and
// the value, then the file's text. Checked: the value comes back (as far as
// a line can hold it), nothing but the key's line changes, every other key
// reads as before, and the file layer writes the very same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "settings/IniText.h"
#include "support/ScratchDir.h"
#include "support/SettingsChecks.h"

namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::string_view Take(std::string_view& input, size_t length) {
  std::string_view part = input.substr(0, length);
  input.remove_prefix(part.size());
  return part;
}

// Where the file layer is tried: one file per fuzzing process, under
// $TMPDIR (a tmpfs there makes the fuzzer much faster).
const std::string& ScratchFile() {
  static const kv::test::ScratchDir dir("kvalon-fuzz");
  static const std::string path = dir / "save.ft";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 3) return 0;
  size_t sectionLength = static_cast<uint8_t>(input[0]) % 16;
  size_t keyLength = static_cast<uint8_t>(input[1]) % 16;
  size_t valueLength = static_cast<uint8_t>(input[2]) % 64;
  input.remove_prefix(3);
  std::string_view section = Take(input, sectionLength);
  std::string_view key = Take(input, keyLength);
  std::string_view value = Take(input, valueLength);
  std::string_view text = input;

  std::optional<std::string> after = kv::WriteIniValue(text, section, key, value);
  if (!kv::IsWritableIniName(section, key)) {
    if (after) Fail("a name that cannot be written was written");
    return 0;
  }
  if (!after) Fail("a writable name was refused");
  std::string_view expected =
      kv::test::TrimBlanks(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3))));
  std::string problem = kv::test::CheckOneKeyWritten(text, *after, section, key, expected);
  if (!problem.empty()) Fail(problem);

  const std::string& path = ScratchFile();
  kv::ResetSettingsStore();  // each input is a fresh process's first save
  kv::test::WriteFileBytes(path, text);
  if (!kv::SaveIniValue(path, section, key, value)) Fail("the file layer dropped a write");
  if (kv::ReadSettingsFile(path) != *after) Fail("the file layer wrote other bytes");
  std::string loaded = kv::LoadIniString(path, section, key);
  if (loaded != expected.substr(0, expected.find('\0')).substr(0, kv::IniValueLimit))
    Fail("the file layer read back \"" + loaded + "\"");
  return 0;
}
