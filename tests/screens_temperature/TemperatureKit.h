// A headless host for the temperature screen: the screen held alone by
// ScreenHost (its panels built and linked as the main window does it), a
// settings directory of its own and a platform that records message boxes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Platform.h"
#include "runtime/ElContainer.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "widgets/ElControl.h"

namespace kv::test {

// A fresh temporary directory standing for the executable's directory, so
// "save.ft" goes there; message boxes are recorded instead of shown.
class TestPlatform : public Platform {
 public:
  TestPlatform();
  ~TestPlatform() override;

  void ShowMessage(std::string_view text, std::string_view caption) override;
  void OpenUrl(std::string_view) override {}
  std::string ExecutableDir() override { return dir_; }

  std::string SettingsPath() const { return dir_ + "save.ft"; }
  // The whole of "save.ft"; nullopt when there is none.
  std::optional<std::string> SettingsText() const;
  // Key "DATA" of `section`; nullopt when the file, section or key is missing.
  std::optional<std::string> Saved(std::string_view section) const;
  void WriteSettings(std::string_view text) const;

  std::vector<std::pair<std::string, std::string>> messages;  // (text, caption)

 private:
  std::string dir_;
};

// The temperature screen held alone, as the main window holds it.
class TemperatureHost : public ScreenHost {
 public:
  TemperatureHost() : ScreenHost(kTemperatureScreen) {}

  temperature::InputPanel& Input() const;
  temperature::ResultsPanel& Results() const;
  // Signals Inputs[k] of a container with a NULL value, as the main window does.
  void SignalInput(uint16_t k) const;
  // The five result texts, top to bottom (°С, F, K, Ранкина, °R).
  std::vector<std::string> Shown() const;
};

// One run of the program as far as this screen goes: a fresh runtime, the
// host built with signals off, then signals on and the start-up restore.
class TemperatureRun {
 public:
  explicit TemperatureRun(TestPlatform& platform);
  ~TemperatureRun();

  TemperatureHost& host() { return *host_; }
  temperature::InputPanel& input() { return host_->Input(); }
  std::vector<std::string> Shown() const { return host_->Shown(); }
  // Types `text` as the user would: the field's whole text becomes it, the
  // caret at its end.
  void Type(std::string_view text);
  void Pick(int unit);

 private:
  std::unique_ptr<TemperatureHost> host_;
};

}  // namespace kv::test
