// A fixture for tests that write "save.ft": the executable's directory and
// the temporary directory are scratch folders, messages are recorded,
// dispatch is on, and the process is reset before and after.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/RecordingPlatform.h"

namespace kv::test {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { installed.emplace(platform, true); }
  void TearDown() override { installed.reset(); }

  std::string SaveFt() const { return platform.SaveFt(); }

  RecordingPlatform platform;
  ScratchDir& exe = platform.exe;
  ScratchDir& tmp = platform.tmp;
  std::optional<InstalledPlatform> installed;
};

}  // namespace kv::test
