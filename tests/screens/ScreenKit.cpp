// The shared pieces of the screen tests.
#include "screens/ScreenKit.h"

#include <charconv>
#include <iterator>

#include "settings/IniText.h"
#include "elements/ElMath.h"
#include "runtime/Cp1251.h"
#include "screens/ElExactRow.h"
#include "screens/UnitCatalog.h"
#include "runtime/ProcessState.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {

// Sends a NULL datum into input point `k` of the container's `Inputs`; the start uses k = 1 for
// the restore.
void Signal(ElContainer* container, uint16_t k) {
  EmitNull(Point<&ElContainer::Inputs>(container, k));
}

// `result` starts at 0, so it stays 0 if Calculate does not write it; Div below works the same
// way.
double Mul(double a, double b) {
  double result = 0;
  Calculate(MathMultiply, a, b, result);
  return result;
}

double Div(double a, double b) {
  double result = 0;
  Calculate(MathDivide, a, b, result);
  return result;
}

// Converts in two rounded steps. First the typed number times the chosen unit's `in` factor gives
// bar. Then each row's `out` factor times that bar gives the row's text. A row with an empty `out`
// shows the bar value itself. A negative unit skips the first step, so every row is computed from
// 0 bar.
std::vector<std::string> PressureResults(std::string_view typed, int unit) {
  constexpr const auto& kUnit = catalog::kPressureUnits;  // "": the bar row itself
  double bar = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts;
  for (const CatalogUnit& row : kUnit) {
    const std::string_view factor = row.table.out;
    texts.push_back(RealToText(factor.empty() ? bar : Mul(Real(factor), bar)));
  }
  return texts;
}

// Row 0 is mm2 itself and is shown as computed. The loop starts at row 1 and divides mm2 by each
// row's `out`, read with DecimalNumber rather than Real.
std::vector<std::string> AreaResults(std::string_view typed, int unit) {
  constexpr const auto& kUnit = catalog::kAreaUnits;
  double mm2 = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts = {RealToText(mm2)};
  for (size_t row = 1; row < std::size(kUnit); ++row)
    texts.push_back(RealToText(Div(mm2, DecimalNumber(kUnit[row].table.out))));
  return texts;
}

// Unlike the area rows, every row here, row 0 included, multiplies the value by its `out` factor.
std::vector<std::string> PowerResults(std::string_view typed, int unit) {
  constexpr const auto& kUnit = catalog::kPowerUnits;
  double value = unit < 0 ? 0.0 : Mul(Real(typed), Real(kUnit[unit].table.in));
  std::vector<std::string> texts;
  for (const CatalogUnit& row : kUnit)
    texts.push_back(RealToText(Mul(value, DecimalNumber(row.table.out))));
  return texts;
}

// Keeps the order Children() gives and drops the hidden ones.
std::vector<ElControl*> ShownChildren(const ElControl* frame) {
  std::vector<ElControl*> shown;
  for (ElControl* child : frame->Children())
    if (child->IsShown()) shown.push_back(child);
  return shown;
}

// Gives two entries per row, field first and then label, so a test can compare it against the
// creation order.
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

// to_chars writes at most 8 lowercase hex digits for a uint32_t and adds no leading zeros, so 0
// gives "0" and 0xFFFFFF gives "ffffff". The string is built from the written range, so no
// terminator is needed. `borders` is indexed by the border's integer value, so its order must
// follow the enum's.
std::string Look(const ElControl* control) {
  auto hex = [](uint32_t value) {
    char digits[9];
    return std::string(digits, std::to_chars(digits, digits + 8, value, 16).ptr);
  };
  const char* borders[] = {"none", "single", "sunken"};
  const Font& font = control->font;
  return hex(control->color) + " " + font.name + " " + std::to_string(font.points) +
         (font.bold ? " bold " : " regular ") + hex(font.color) + " " +
         borders[static_cast<int>(control->border)];
}

namespace {

// A vector rather than the Bounds struct, so EXPECT_EQ can compare it with a braced list of four
// numbers and print both sides.
std::vector<int> Place(const ElControl* control) {
  const Bounds& b = control->bounds;
  return {b.left, b.top, b.width, b.height};
}

}  // namespace

void ExpectInputPanelLook(const ElGroupBox* frame, const ElEdit* valueField,
                          const ElComboBox* unitList, int top) {
  EXPECT_EQ(Place(frame), (std::vector<int>{13, 39, 210, 48}));
  EXPECT_EQ(Look(frame), "ffffff MS Sans Serif 10 bold 0 none");
  // Only `top` differs between screens; the field's and the list's left, width and height are the
  // same on every screen.
  EXPECT_EQ(Place(valueField), (std::vector<int>{4, top, 50, 24}));
  EXPECT_EQ(Look(valueField), "c0dcc0 MS Sans Serif 10 bold 0 sunken");
  EXPECT_TRUE(valueField->NumberMode);
  EXPECT_FALSE(valueField->ReadOnly);
  EXPECT_EQ(valueField->Alignment, TextAlignKind::Left);
  EXPECT_EQ(Place(unitList), (std::vector<int>{55, top, 150, 21}));
  EXPECT_EQ(Look(unitList), "c0dcc0 MS Sans Serif 10 bold 0 none");
}

void ExpectResultPanelLook(const ElGroupBox* frame, const Bounds& place,
                           const std::vector<ResultRow>& rows) {
  EXPECT_EQ(Place(frame), (std::vector<int>{place.left, place.top, place.width, place.height}));
  EXPECT_EQ(Look(frame), "ffffff MS Sans Serif 10 bold 0 none");
  for (const ResultRow& row : rows) {
    SCOPED_TRACE(Cp1251ToUtf8(row.label->Caption()));
    // The field's top and the label's place differ per row, so ExpectRowPlaces checks them.
    EXPECT_EQ(row.field->bounds.left, 10);
    EXPECT_EQ(row.field->bounds.width, 130);
    EXPECT_EQ(row.field->bounds.height, 20);
    EXPECT_EQ(Look(row.field), "f0caa6 MS Sans Serif 10 bold ff0000 sunken");
    EXPECT_FALSE(row.field->NumberMode);
    EXPECT_TRUE(row.field->ReadOnly);
    EXPECT_EQ(row.label->bounds.height, 17);
    EXPECT_TRUE(row.label->AutoSize);
    EXPECT_EQ(Look(row.label), "ffffff MS Sans Serif 10 bold 0 none");
  }
}

void ExpectRowPlaces(const std::vector<ResultRow>& rows, const std::vector<RowPlace>& places) {
  ASSERT_EQ(rows.size(), places.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(Cp1251ToUtf8(rows[i].label->Caption()));
    EXPECT_EQ(rows[i].field->bounds.top, places[i].fieldTop);
    EXPECT_EQ(rows[i].label->bounds.left, places[i].labelLeft);
    EXPECT_EQ(rows[i].label->bounds.top, places[i].labelTop);
    EXPECT_EQ(rows[i].label->bounds.width, places[i].labelWidth);
    EXPECT_TRUE(rows[i].field->ReadOnly);
    EXPECT_EQ(rows[i].field->accessibleName, rows[i].label->Caption());
  }
}

// A null `value` means the section must be missing. Streaming `section` makes a failure name the
// section.
void ExpectSaved(const RecordingPlatform& dir, std::string_view section, const char* value) {
  if (value == nullptr)
    EXPECT_EQ(dir.Saved(section), std::nullopt) << section;
  else
    EXPECT_EQ(dir.Saved(section), value) << section;
}

// Every test begins in a reset process, even one that never calls Start.
void ScreenTest::SetUp() { ResetProcess(); }

void ScreenTest::TearDown() { Stop(); }

// The order matters. The process is reset, the platform is installed and the host is built. The
// panel pointers are taken and Built() runs while dispatch is still off. Only then is dispatch
// enabled and the start hooks run. The restore signal on input 1 comes last.
void ScreenTest::Start() {
  ResetProcess();
  SetCurrentFactors(Factors::Table);  // the screens as their tables compute
  SetPlatform(installed_);
  host = std::make_unique<ScreenHost>(plan_);
  inputBox = Screen().Container(PanelPlace::Input);
  valueField = Screen().ValueField();
  unitList = Screen().UnitList();
  Built();
  EnableDispatch();
  RunStartHooks();
  Signal(inputBox, 1);  // the main window's start: restore
}

// Dispatch is disabled before the host is destroyed, and the process is reset only after it is
// gone.
void ScreenTest::Stop() {
  DisableDispatch();
  host.reset();
  ResetProcess();
}

// `dir` lives only in this call. `installed_` points at it just long enough for Start to install
// it, then goes back to `settings`. Stop runs here, before `dir` goes out of scope.
void ScreenTest::WithSavedFile(const char* file,
                               const std::function<void(const RecordingPlatform&)>& check) {
  RecordingPlatform dir;
  if (file != nullptr) dir.WriteFile(file);
  installed_ = &dir;
  Start();
  installed_ = &settings;
  check(dir);
  Stop();
}

void ScreenTest::ExpectRestores(const std::vector<RestoreCase>& cases, ExpectedResults expected,
                                const std::vector<std::string>& zeros,
                                std::string_view valueSection, std::string_view unitSection) {
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    WithSavedFile(c.file, [&](const RecordingPlatform& dir) {
      EXPECT_EQ(Field(), c.field);
      EXPECT_EQ(Unit(), c.unit);
      // A case without `valueShown` expects the caller's `zeros` and never calls `expected`.
      EXPECT_EQ(Results(), c.valueShown ? expected(c.valueShown, c.unit) : zeros);
      ExpectSaved(dir, unitSection, c.unitAfter);
      ExpectSaved(dir, valueSection, c.valueAfter);
      // Only a start with no file can say whether a file was written at all. It must exist exactly
      // when either section is expected afterwards.
      if (c.file == nullptr) {
        EXPECT_EQ(dir.FileExists(), c.unitAfter != nullptr || c.valueAfter != nullptr);
      }
    });
  }
}

void ScreenTest::ExpectEveryUnitConverts(int units, std::initializer_list<std::string_view> typed,
                                         ExpectedResults expected, std::string_view valueSection,
                                         std::string_view unitSection) {
  // One start serves every unit. Each pick is followed by typing every text.
  Start();
  for (int unit = 0; unit < units; ++unit) {
    Pick(unit);
    for (std::string_view text : typed) {
      SCOPED_TRACE(testing::Message() << "unit " << unit << ", typed " << text);
      Type(std::string(text));
      EXPECT_EQ(Results(), expected(text, unit));
      // The saved value is the number re-rendered by RealToText, not the text as typed.
      EXPECT_EQ(settings.Saved(valueSection), RealToText(Real(text)));
      EXPECT_EQ(settings.Saved(unitSection), IntToText(unit));
    }
  }
}

// Each spy copies the section and the label pointer, but holds `log` by reference, so `log` must
// outlive the spies. The fixture owns the spies, and each field only gets a pointer to its spy as
// its view.
void ScreenTest::Watch(const std::vector<ResultRow>& rows, std::string_view section,
                       EffectLog& log) {
  for (const ResultRow& row : rows) {
    spies.push_back(std::make_unique<ChangeSpy>(
        [this, &log, section = std::string(section), label = row.label] {
          log.order.push_back(label->Caption());
          log.savedWhenShown.push_back(settings.Saved(section));
        }));
    row.field->SetView(spies.back().get());
  }
}

void ScreenTest::Type(const std::string& text) {
  // The edit replaces the whole text and puts the caret at its end.
  valueField->UserEdit(text, static_cast<int>(text.size()));
}

void ScreenTest::Pick(int unit) { unitList->UserPick(unit); }

std::string ScreenTest::Field() const { return valueField->Text(); }

int ScreenTest::Unit() const { return unitList->Selected(); }

}  // namespace kv::test
