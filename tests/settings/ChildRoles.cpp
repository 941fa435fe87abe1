// The parts a second copy of this program plays in the settings tests on
// Windows, where a test cannot fork: each is a disabled test that a
// ChildProcess runs alone. The values come from the environment:
//   LOCK   the lock file to hold;
//   READY  a file the child makes once it is under way;
//   DIR    the executable's directory of the copy;
//   SECTION, COUNT  what a writer saves, and how often.
#ifdef _WIN32
#include <windows.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/Core.h"
#include "runtime/Win32Text.h"
#include "settings/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/RecordingPlatform.h"

namespace kv {
namespace {

using test::ChildValue;

void MakeReadyFile() {
  std::ofstream(std::filesystem::path(WideFromUtf8(ChildValue("READY")))) << "ready\n";
}

// The copy's platform: the executable's directory it is given.
class ChildPlatform : public test::RecordingPlatform {
 public:
  ChildPlatform() { executableDir = ChildValue("DIR"); }
};

// Another program holding the lock of a settings file until it is killed.
TEST(ChildRole, DISABLED_HoldLock) { test::HoldLockRole(); }

// A copy saving COUNT values k0=0, k1=1, ... into SECTION, each at once.
TEST(ChildRole, DISABLED_Writer) {
  ChildPlatform platform;
  test::InstalledPlatform installed(platform);
  std::string section = ChildValue("SECTION");
  int count = static_cast<int>(TextToInt(ChildValue("COUNT")));
  for (int i = 0; i < count; ++i)
    ASSERT_TRUE(SaveIniValue("save.ft", section, "k" + std::to_string(i), std::to_string(i)));
}

// A copy changing DATA of SECTION to 1, 2, ... COUNT as a user typing fast
// would, written behind the saves, and ending as the program does.
TEST(ChildRole, DISABLED_Changer) {
  ChildPlatform platform;
  test::InstalledPlatform installed(platform);
  SetSettingsWriteBehind(true);
  std::string section = ChildValue("SECTION");
  int count = static_cast<int>(TextToInt(ChildValue("COUNT")));
  for (int i = 1; i <= count; ++i) {
    SaveIniValue("save.ft", section, "DATA", std::to_string(i));
    Sleep(1);
  }
  EXPECT_TRUE(FinishSettingsWrites());
}

// A copy saving DATA of SECTION (22, 1, 22, ...) again and again, until it
// is killed.
TEST(ChildRole, DISABLED_EndlessWriter) {
  ChildPlatform platform;
  test::InstalledPlatform installed(platform);
  std::string section = ChildValue("SECTION");
  SaveIniValue("save.ft", section, "DATA", "22");
  MakeReadyFile();
  for (int i = 1;; ++i) SaveIniValue("save.ft", section, "DATA", std::to_string(i % 2 ? 1 : 22));
}

// A copy starting COUNT times, each time restoring "savt" and "savt1" (a
// load, then the loaded value saved back), written behind.
TEST(ChildRole, DISABLED_Restorer) {
  ChildPlatform platform;
  test::InstalledPlatform installed(platform);
  int starts = static_cast<int>(TextToInt(ChildValue("COUNT")));
  for (int start = 0; start < starts; ++start) {
    ResetSettingsStore();  // a new copy of the program
    SetSettingsWriteBehind(true);
    for (const char* section : {"savt", "savt1"})
      SaveIniValue("save.ft", section, "DATA", IntToText(LoadIniInteger("save.ft", section, "DATA")));
    ASSERT_TRUE(FinishSettingsWrites());
  }
}

}  // namespace
}  // namespace kv
#endif
