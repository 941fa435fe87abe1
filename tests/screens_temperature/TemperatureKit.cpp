/*
 * Supports the temperature screen tests: TestPlatform makes a temporary directory, installs itself
 * as the platform when constructed, and keeps every message box it is shown; its destructor
 * uninstalls it and deletes the directory. TemperatureRun resets the runtime, builds a
 * TemperatureHost, enables dispatch, runs the start hooks and signals Inputs[1] of the input
 * container, then drives the input panel's field and unit list. Its destructor disables dispatch
 * before freeing the host. A TestPlatform made before the run and destroyed after it stays
 * installed for the host's whole life.
 */
#include "screens_temperature/TemperatureKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/IniText.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"

namespace kv::test {

TestPlatform::TestPlatform() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kvtemperatureXXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  dir_ = pattern + "/";
  SetPlatform(this);
}

TestPlatform::~TestPlatform() {
  // The platform is uninstalled before its directory is deleted.
  SetPlatform(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TestPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  messages.emplace_back(std::string(text), std::string(caption));
}

std::optional<std::string> TestPlatform::SettingsText() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> TestPlatform::Saved(std::string_view section) const {
  std::optional<std::string> text = SettingsText();
  if (!text) return std::nullopt;
  std::optional<std::string_view> value = FindIniValue(*text, section, "DATA");
  if (!value) return std::nullopt;
  return std::string(*value);
}

void TestPlatform::WriteSettings(std::string_view text) const {
  std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

temperature::InputPanel& TemperatureHost::Input() const {
  // The panel pointer is dereferenced without a check, so the screen must hold an InputPanel at
  // PanelPlace::Input.
  return *screen.Panel<temperature::InputPanel>(PanelPlace::Input);
}

temperature::ResultsPanel& TemperatureHost::Results() const {
  return *screen.Panel<temperature::ResultsPanel>(PanelPlace::LeftResults);
}

void TemperatureHost::SignalInput(uint16_t k) const {
  EmitNull(Point<&ElContainer::Inputs>(screen.Container(PanelPlace::Input), k));
}


std::vector<std::string> TemperatureHost::Shown() const {
  std::vector<std::string> texts;
  for (const ResultRow& row : Results().rows) texts.push_back(row.field->Text());
  return texts;
}

// The platform reference is not read; the TestPlatform's own constructor has already installed it.
TemperatureRun::TemperatureRun(TestPlatform&) {
  ResetRuntime();
  host_ = std::make_unique<TemperatureHost>();
  EnableDispatch();
  RunStartHooks();
  host_->SignalInput(1);  // the main window's start: restore
}

TemperatureRun::~TemperatureRun() {
  DisableDispatch();  // as the main window does when it closes
  host_.reset();
  ResetRuntime();
}

void TemperatureRun::Type(std::string_view text) {
  input().valueField->UserEdit(std::string(text), static_cast<int>(text.size()));
}

void TemperatureRun::Pick(int unit) { input().unitList->UserPick(unit); }

}  // namespace kv::test
