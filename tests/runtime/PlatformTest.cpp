// The Windows platform's own answers: the temporary directory from a %TMP%
// too long for MAX_PATH, and directories in the core's form.
#ifdef _WIN32
#include <windows.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/Platform.h"
#include "runtime/Win32Text.h"

namespace kv {
namespace {

// Sets %TMP% for one scope, as GetTempPathW reads it.
class ScopedTmp {
 public:
  explicit ScopedTmp(const std::wstring& value) {
    std::wstring old(32768, L'\0');
    DWORD length = GetEnvironmentVariableW(L"TMP", old.data(), 32768);
    if (length > 0 && length < 32768) old_ = old.substr(0, length);
    SetEnvironmentVariableW(L"TMP", value.c_str());
  }
  ~ScopedTmp() { SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr); }

 private:
  std::optional<std::wstring> old_;
};

TEST(WindowsPlatformTest, TemporaryDirectoryIsTheWholeNameOrNone) {
  const struct {
    const char* name;
    std::wstring tmp;
  } cases[] = {
      {"short", L"C:\\Temp\\k"},
      {"longer than MAX_PATH", L"C:\\" + std::wstring(150, L'a') + L"\\" + std::wstring(150, L'b')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTmp tmp(c.tmp);
    ConsolePlatform platform;
    std::string dir = platform.TempDir();
    // The whole directory, or none where the system cannot give it (Wine
    // cannot): never a cut name, never the current directory.
    if (!dir.empty()) {
      EXPECT_EQ(dir, CoreDirFromWide(c.tmp));
    }
    EXPECT_NE(dir, "./");
    if (c.tmp.size() < MAX_PATH) {
      EXPECT_EQ(dir, CoreDirFromWide(c.tmp));
    }
  }
}

TEST(WindowsPlatformTest, DirectoriesTakeTheCoresForm) {
  const struct {
    const wchar_t* dir;
    const char* core;
  } cases[] = {
      {L"C:\\Windows", "C:/Windows/"},
      {L"C:\\", "C:/"},
      {L"D:\\Профиль\\Квалон\\", "D:/Профиль/Квалон/"},
      {L"\\\\server\\share", "//server/share/"},
      {L"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CoreDirFromWide(c.dir), c.core) << c.core;
}

}  // namespace
}  // namespace kv
#endif
