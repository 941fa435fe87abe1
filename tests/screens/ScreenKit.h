// What the screen tests share: the recording platform (its executable
// directory a fresh temporary directory, so "save.ft" lands there) installed
// in a fresh process for each start, one screen held
// alone the way the main scheme holds it, the arithmetic the elements use,
// and a spy on a control's changes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "runtime/ElContainer.h"
#include "runtime/ElEdge.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenParts.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElControl.h"
#include "widgets/ElEdit.h"

namespace kv {
class ElGroupBox;
}  // namespace kv

namespace kv::test {

// Calls `onChange` whenever the control it watches tells its view to draw.
class ChangeSpy : public ControlView {
 public:
  explicit ChangeSpy(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
  void ModelChanged() override { onChange_(); }

 private:
  std::function<void()> onChange_;
};

// Signals `Inputs`[k] of a container with NULL, as a hub of the main scheme
// does (restore, raise).
void Signal(ElContainer* container, uint16_t k);

// The arithmetic of ElMath (extended precision, one rounding to binary64),
// and a text read as a number the way a factor text is.
double Mul(double a, double b);
double Div(double a, double b);
inline double Real(std::string_view text) { return TextToReal(text); }

// The children of `frame` that a user can see, bottom of the z-order first.
std::vector<ElControl*> ShownChildren(const ElControl* frame);
// The fields and labels of `rows`, in order of creation (field, label, ...).
std::vector<ElControl*> RowControls(const std::vector<ResultRow>& rows);

// The texts of the result fields, top to bottom.
std::vector<std::string> FieldTexts(const std::vector<ResultRow>& rows);

// A control's look in one line, for comparing with the screens' tables:
// "background font points bold|regular font-colour border", colours in
// small hex digits (0x00BBGGRR), e.g. "ffffff MS Sans Serif 10 bold 0 none".
std::string Look(const ElControl* control);
// Checks the look that the input panels of the pressure, area and power
// screens share: the frame at 13, 39, 210 x 48, the value field (number
// mode, editable) at 4, `top`, 50 x 24 and the unit list at 55, `top`,
// 150 x 21.
void ExpectInputPanelLook(const ElGroupBox* frame, const ElEdit* valueField,
                          const ElComboBox* unitList, int top);
// Checks a result panel's frame at `place` and the look of its rows:
// read-only text-mode fields at left 10, 130 x 20; auto-sized labels 17
// high.
void ExpectResultPanelLook(const ElGroupBox* frame, const Bounds& place,
                           const std::vector<ResultRow>& rows);

// A result row's place, from a screen's table.
struct RowPlace {
  int fieldTop, labelLeft, labelTop, labelWidth;
};
// Checks each of `rows` against the place of the same index, and that its
// field is read-only and named by its label.
void ExpectRowPlaces(const std::vector<ResultRow>& rows, const std::vector<RowPlace>& places);

// The value of `section` in `dir`'s "save.ft" is `value`; nullptr: missing.
void ExpectSaved(const RecordingPlatform& dir, std::string_view section, const char* value);

// What a watched screen did, in order: the label of each result field that
// changed, and what the watched section of "save.ft" held at that moment.
struct EffectLog {
  std::vector<std::string_view> order;
  std::vector<std::optional<std::string>> savedWhenShown;
};

// The twelve (or six) result texts of a screen for `typed` in input unit
// `unit`; unit -1 (no factor) gives zeros.
using ExpectedResults = std::vector<std::string> (*)(std::string_view typed, int unit);

// What the rows of the pressure, area and power screens show (in the
// catalog's order of units), computed as the elements compute: through bar,
// through mm2 (x × f ÷ d), through кал/сек, one rounding after each step.
std::vector<std::string> PressureResults(std::string_view typed, int unit);
std::vector<std::string> AreaResults(std::string_view typed, int unit);
std::vector<std::string> PowerResults(std::string_view typed, int unit);

// A start on a given "save.ft": what the fields show and what the file
// holds afterwards.
struct RestoreCase {
  const char* name;
  const char* file;  // nullptr: no "save.ft"
  const char* field;
  int unit;
  const char* valueShown;  // the rows show this value in `unit`; nullptr: every row "0"
  const char* unitAfter;   // the unit's section afterwards; nullptr: missing
  const char* valueAfter;  // the value's section afterwards; nullptr: missing
};

// A screen under test: built as the main scheme builds it (signals off),
// started by the restore the start hub sends, then driven as a user would.
// Every test gets its own "save.ft".
class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(const ScreenPlan& plan) : plan_(plan) {}
  void SetUp() override;
  void TearDown() override;

  // Called once the screen is built and inputBox, valueField and unitList
  // are set: a test takes what else it needs of the panels.
  virtual void Built() {}
  const QuantityScreen& Screen() const { return host->screen; }

  void Start();  // in a fresh process (ResetProcess) with `settings` installed
  void Stop();   // as the program closes: signals off, schemes destroyed, process reset
  void Restart() {
    Stop();
    Start();
  }

  // Starts on a "save.ft" of its own holding `file` (nullptr: no file),
  // runs `check`, then stops; the next start is on `settings` again.
  void WithSavedFile(const char* file, const std::function<void(const RecordingPlatform&)>& check);

  // Picks each of the first `units` units and types each of `typed` in it:
  // the rows must show `expected`, `valueSection` hold the value read and
  // `unitSection` the unit.
  void ExpectEveryUnitConverts(int units, std::initializer_list<std::string_view> typed,
                               ExpectedResults expected, std::string_view valueSection,
                               std::string_view unitSection);

  // Starts on the file of each case and checks the field, the unit, the
  // rows (`expected`, or `zeros`) and both sections; a start without a file
  // writes one only to save a section.
  void ExpectRestores(const std::vector<RestoreCase>& cases, ExpectedResults expected,
                      const std::vector<std::string>& zeros, std::string_view valueSection,
                      std::string_view unitSection);

  // Logs into `log` every change of the fields of `rows`, with `section`.
  void Watch(const std::vector<ResultRow>& rows, std::string_view section, EffectLog& log);

  // The texts of the result fields: by default the left panel's top to
  // bottom, then the right panel's.
  virtual std::vector<std::string> Results() const { return FieldTexts(Screen().Rows()); }

  void Type(const std::string& text);  // the whole text, caret at its end
  void Pick(int unit);
  std::string Field() const;
  int Unit() const;

  RecordingPlatform settings;
  std::vector<std::unique_ptr<ChangeSpy>> spies;  // outlive the host
  std::unique_ptr<ScreenHost> host;
  ElContainer* inputBox = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;

 private:
  const ScreenPlan& plan_;
  RecordingPlatform* installed_ = &settings;  // the platform the next start installs
};

}  // namespace kv::test
