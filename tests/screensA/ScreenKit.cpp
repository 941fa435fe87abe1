// The shared pieces of the screen tests.
#include "screensA/ScreenKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "elements/IniText.h"
#include "elements/elMath.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElLabel.h"

namespace kv::test {

SettingsDir::SettingsDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvscreensXXXXXX").string();
  // mkdtemp fills the trailing XXXXXX of the pattern in place, so the buffer then names the new
  // directory; if none can be made, the whole test process aborts.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  // The stored path ends in '/' so file names can be appended to it directly.
  dir_ = pattern + "/";
}

SettingsDir::~SettingsDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::optional<std::string> SettingsDir::Saved(std::string_view section) const {
  // Reads the whole file as raw bytes and picks key "DATA" of `section`; a missing file and a
  // missing key both give nullopt.
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<std::string_view> value = FindIniValue(text, section, "DATA");
  if (!value) return std::nullopt;
  return std::string(*value);
}

bool SettingsDir::FileExists() const { return std::filesystem::exists(FilePath()); }

void SettingsDir::WriteFile(std::string_view text) const {
  std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Signal(ElContainer* container, uint16_t k) {
  // Sends a NULL value into Inputs[k] of `container`.
  EmitNull(Point<&ElContainer::Inputs>(container, k));
}

double Mul(double a, double b) {
  // Calculate writes its answer into `result`, which starts at 0.
  double result = 0;
  Calculate(MathMultiply, a, b, result);
  return result;
}

double Div(double a, double b) {
  double result = 0;
  Calculate(MathDivide, a, b, result);
  return result;
}

std::vector<ElControl*> ShownChildren(const ElControl* frame) {
  std::vector<ElControl*> shown;
  for (ElControl* child : frame->Children())
    if (child->IsShown()) shown.push_back(child);
  return shown;
}

std::vector<ElControl*> RowControls(const std::vector<ResultRow>& rows) {
  std::vector<ElControl*> controls;
  for (const ResultRow& row : rows) {
    controls.push_back(row.field);
    controls.push_back(row.label);
  }
  return controls;
}

std::vector<std::string> FieldTexts(const std::vector<ResultRow>& rows) {
  std::vector<std::string> texts;
  for (const ResultRow& row : rows) texts.push_back(row.field->Text());
  return texts;
}

void ScreenTest::SetUp() {
  // The runtime is reset before the settings directory becomes the platform, so no state from an
  // earlier test reaches this one.
  ResetRuntime();
  SetPlatform(&settings);
}

void ScreenTest::TearDown() {
  // Stop runs while the platform is still installed, so the host is torn down with the same
  // platform it was built with.
  Stop();
  SetPlatform(nullptr);
}

void ScreenTest::Start() {
  host = std::make_unique<ScreenHost>();
  BuildPanels(*host);
  // Dispatch is turned on after BuildPanels and before the Inputs[1] signal, the same order
  // TemperatureRun uses.
  EnableDispatch();
  Signal(inputBox, 1);
}

void ScreenTest::Stop() {
  DisableDispatch();
  host.reset();
  ResetRuntime();
}

void ScreenTest::Type(const std::string& text) {
  // The caret goes to text.size(), the end of the new text.
  valueField->UserEdit(text, static_cast<int>(text.size()));
}

void ScreenTest::Pick(int unit) { unitList->UserPick(unit); }

std::string ScreenTest::Field() const { return valueField->Text(); }

int ScreenTest::Unit() const { return unitList->Selected(); }

}  // namespace kv::test
