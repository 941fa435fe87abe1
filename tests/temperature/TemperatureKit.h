// A headless host for the temperature screen: the screen held alone by
// ScreenHost (its panels built and linked as the main window does it), a
// settings directory of its own and a platform that records message boxes
// (the test support library's RecordingPlatform).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ElContainer.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElControl.h"

namespace kv::test {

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

// One run of the program as far as this screen goes: a fresh process with
// `platform` installed, the host built with signals off, then signals on
// and the start-up restore; the process is reset again at its end.
class TemperatureRun {
 public:
  explicit TemperatureRun(RecordingPlatform& platform);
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
