/*
 * Builds the temperature screen alone on a recording platform and drives it as a user would.
 * TemperatureHost reaches the screen's input and results panels, and TemperatureRun frames one run
 * of the process around the host.
 */
#include "temperature/TemperatureKit.h"

#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "screens/ElExactRow.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"

namespace kv::test {

temperature::InputPanel& TemperatureHost::Input() const {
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

TemperatureRun::TemperatureRun(RecordingPlatform& platform) {
  ResetProcess();
  SetCurrentFactors(Factors::Table);  // the screen as its tables compute
  SetPlatform(&platform);
  // The host is built while dispatch is still off, so building and linking its panels sends no
  // signals; the restore comes only after dispatch is on.
  host_ = std::make_unique<TemperatureHost>();
  EnableDispatch();
  RunStartHooks();
  host_->SignalInput(1);  // the main window's start: restore
}

TemperatureRun::~TemperatureRun() {
  // Signals stop before the host is torn down, so destroying its panels sends none.
  DisableDispatch();  // as the main window does when it closes
  host_.reset();
  ResetProcess();
}

void TemperatureRun::Type(std::string_view text) {
  // The caret position is the text's length, which puts it at the end.
  input().valueField->UserEdit(std::string(text), static_cast<int>(text.size()));
}

void TemperatureRun::Pick(int unit) { input().unitList->UserPick(unit); }

}  // namespace kv::test
