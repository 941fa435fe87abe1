// Test helpers for the settings store: a scratch directory that stands in
// for the executable's directory, a platform that points there, file
// helpers, and a receiver that keeps what an element signals.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "runtime/Scheme.h"

namespace kv::test {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "kvalon-settings-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& path() const { return path_; }
  // The directory as the platform gives it: ending with "/".
  std::string dir() const { return path_.string() + "/"; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A platform whose executable lives in a directory of the test's choice.
class DirPlatform : public Platform {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
  void OpenUrl(std::string_view) override {}
  std::string ExecutableDir() override { return executableDir; }
  std::string TempDir() override { return tempDir; }
  void SettingsNotSaved(std::string_view text) override { notSaved.emplace_back(text); }

  std::string executableDir;
  std::string tempDir;
  std::vector<std::string> notSaved;  // the reports of failed saves, in order
};

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return "";
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in a directory, sorted.
inline std::vector<std::string> DirNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps every record that reaches it.
struct Recorder : Element {
  void Take(TData& data, uint16_t) {
    TData copy;
    CopyCleared(copy, data);
    copy.kind &= static_cast<uint8_t>(~PendingMark);
    got.push_back(copy);
  }
  Link In() { return Point<&Recorder::Take>(this); }
  std::vector<TData> got;
};

// The executable's directory is `exe`, the temporary directory `tmp`;
// dispatch on; no override.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.executableDir = exe.dir();
    platform.tempDir = tmp.dir();
    SetPlatform(&platform);
    ResetSettingsStore();
    ResetRuntime();
    EnableDispatch();
  }
  void TearDown() override {
    ResetRuntime();
    ResetSettingsStore();
    SetPlatform(nullptr);
  }

  std::string SaveFt() const { return exe / "save.ft"; }

  ScratchDir exe;
  ScratchDir tmp;
  DirPlatform platform;
};

}  // namespace kv::test
