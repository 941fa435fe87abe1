// Checks that hold for every quantity screen alike, one table over the
// screens: each held alone the way the main scheme holds it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/ProcessState.h"
#include "screens/FactorInputPanel.h"
#include "screens/FactorPanel.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "screens/ScreenKit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

struct ScreenCase {
  const ScreenPlan* plan;
  bool restoreRaisesInput;  // the restore ends by raising the input panel
};

// Shown by the screen's name in test listings, not as bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.plan->name; }

const ScreenCase kScreens[] = {
    {&kPressureScreen, true},
    {&kTemperatureScreen, false},
    {&kAreaScreen, false},
    {&kPowerScreen, false},
    {&kFurtherScreen, false},
};

// The table above holds every screen of the main window, in tab order: a
// screen added there and not here would pass unchecked.
TEST(EveryScreenTable, HoldsEveryScreen) {
  ASSERT_EQ(std::size(kScreens), kScreenPlans.size());
  for (size_t tab = 0; tab < kScreenPlans.size(); ++tab)
    EXPECT_EQ(kScreens[tab].plan, kScreenPlans[tab]) << tab;
}

class EveryScreen : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    ResetProcess();
    SetPlatform(&settings);
    host = std::make_unique<ScreenHost>(*GetParam().plan);
    EnableDispatch();
  }
  void TearDown() override {
    DisableDispatch();
    host.reset();
    ResetProcess();
  }

  const QuantityScreen& Screen() const { return host->screen; }
  ElControl* Top() const { return host->window->Children().back(); }
  ElControl* Frame(PanelPlace place) const {
    if (place == PanelPlace::Input) return Screen().InputPanel()->frame;
    return Screen().ResultPanel(place)->frame;
  }

  RecordingPlatform settings;
  std::unique_ptr<ScreenHost> host;
};

// Raising: Inputs[0] of the input panel and Inputs[1] of each result panel
// put the panel's frame on top of the window's other children; only the
// pressure screen's restore raises its input panel too.
TEST_P(EveryScreen, PanelsComeToTheFront) {
  const ScreenPlan& plan = *GetParam().plan;
  const bool raises = GetParam().restoreRaisesInput;
  ElContainer* input = Screen().Container(PanelPlace::Input);
  // Before any raise, the panel built last lies on top.
  ElControl* lastFrame = Frame(plan.panels[plan.panelCount - 1].place);
  Signal(input, 1);
  EXPECT_EQ(Top(), raises ? Frame(PanelPlace::Input) : lastFrame) << "after the restore";
  for (PanelPlace place : {PanelPlace::RightResults, PanelPlace::LeftResults}) {
    ResultPanelScheme* panel = Screen().ResultPanel(place);
    if (panel == nullptr) continue;
    Signal(Screen().Container(place), 1);
    EXPECT_EQ(Top(), panel->frame);
  }
  Signal(input, 0);
  EXPECT_EQ(Top(), Frame(PanelPlace::Input));
  Signal(Screen().Container(PanelPlace::LeftResults), 1);
  Signal(input, 1);
  EXPECT_EQ(Top(), raises ? Frame(PanelPlace::Input) : Frame(PanelPlace::LeftResults))
      << "a second restore, the left result panel on top before";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.plan->name); });

// Panel<P> gives a panel only as the class it was built as.
TEST(PanelAsItsClass, AnotherClassGivesNothing) {
  ResetProcess();
  {
    ScreenHost pressure(kPressureScreen);
    EXPECT_NE(pressure.screen.Panel<FactorInputPanel>(PanelPlace::Input), nullptr);
    EXPECT_NE(pressure.screen.Panel<FactorPanel>(PanelPlace::LeftResults), nullptr);
    EXPECT_EQ(pressure.screen.Panel<FactorPanel>(PanelPlace::Input), nullptr);
    EXPECT_EQ(pressure.screen.Panel<power::InputPanel>(PanelPlace::Input), nullptr);

    ScreenHost temperature(kTemperatureScreen);
    EXPECT_NE(temperature.screen.Panel<temperature::InputPanel>(PanelPlace::Input), nullptr);
    EXPECT_EQ(temperature.screen.Panel<temperature::ResultsPanel>(PanelPlace::Input), nullptr);
    EXPECT_EQ(temperature.screen.Panel<FactorPanel>(PanelPlace::RightResults), nullptr);
  }
  ResetProcess();
}

struct ClearCase {
  const ScreenPlan* plan;
  const char* valueSection;
  int unit;  // picked after the field was emptied
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.plan->name; }

const ClearCase kClearCases[] = {
    {&kPressureScreen, "savedate", 1},
    {&kTemperatureScreen, "savedate1", 1},
    {&kAreaScreen, "savedate3", 5},
    {&kPowerScreen, "savedate4", 6},
    {&kFurtherScreen, "savedate_length", 5},
};

class ClearedValue : public ScreenTest, public ::testing::WithParamInterface<ClearCase> {
 protected:
  ClearedValue() : ScreenTest(*GetParam().plan) {}
};

// A value field the user empties is saved empty and computed as an empty
// field is at a first start (as 0), under whatever unit is picked next;
// the next start shows it empty with that unit.
TEST_P(ClearedValue, IsSavedEmptyAndComesBackEmpty) {
  const ClearCase& c = GetParam();
  Start();
  Type("42");
  Type("");
  EXPECT_EQ(Field(), "");
  ExpectSaved(settings, c.valueSection, "");
  Pick(c.unit);
  const std::vector<std::string> cleared = Results();
  Restart();
  EXPECT_EQ(Field(), "");
  EXPECT_EQ(Unit(), c.unit);
  EXPECT_EQ(Results(), cleared);
  Type("0");
  EXPECT_EQ(Results(), cleared) << "an empty field computes as 0";
  // A refused edit after emptying puts back the empty text, not the old value.
  Type("42");
  Type("");
  Type("x");
  EXPECT_EQ(Field(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearedValue, ::testing::ValuesIn(kClearCases),
                         [](const auto& info) { return std::string(info.param.plan->name); });

// A unit's position in "save.ft" that is not one of the list's (a damaged
// or hand-edited file) reads as a missing one: the first unit, the value
// kept and computed, no message box, at the start and at the next key.
struct DamagedUnitCase {
  const ScreenPlan* plan;
  const char* unitSection;
  const char* valueSection;
  int units;  // the unit list's items
};

void PrintTo(const DamagedUnitCase& c, std::ostream* os) { *os << c.plan->name; }

const DamagedUnitCase kDamagedUnitCases[] = {
    {&kPressureScreen, "savt", "savedate", 12},
    {&kTemperatureScreen, "savt1", "savedate1", 5},
    {&kAreaScreen, "savt3", "savedate3", 6},
    {&kPowerScreen, "savt4", "savedate4", 12},
};
// (The further screen writes nothing at its restore: its damaged files are
// FurtherScreen's.)

class DamagedUnit : public ScreenTest, public ::testing::WithParamInterface<DamagedUnitCase> {
 protected:
  DamagedUnit() : ScreenTest(*GetParam().plan) {}

  // "save.ft" with `unit` as the unit's position, and the value when given.
  std::string File(const std::string& unit, const char* value) const {
    std::string text = std::string("[") + GetParam().unitSection + "]\r\nDATA=" + unit + "\r\n";
    if (value != nullptr) text += std::string("[") + GetParam().valueSection + "]\r\nDATA=" + value + "\r\n";
    return text;
  }
};

TEST_P(DamagedUnit, ReadsAsTheFirstUnit) {
  const DamagedUnitCase& c = GetParam();
  // What the same file with the first unit shows, and after one more key.
  std::vector<std::string> restored, typed, fresh;
  WithSavedFile(nullptr, [&](const RecordingPlatform&) { fresh = Results(); });
  WithSavedFile(File("0", "2.5").c_str(), [&](const RecordingPlatform&) {
    restored = Results();
    Type("2.53");
    typed = Results();
  });
  ASSERT_NE(restored, fresh) << "the value is computed at the start";

  const std::string damaged[] = {IntToText(c.units), "99", "-1", "-2147483648", "word"};
  for (const std::string& unit : damaged) {
    SCOPED_TRACE("DATA=" + unit);
    WithSavedFile(File(unit, "2.5").c_str(), [&](const RecordingPlatform& dir) {
      EXPECT_EQ(Unit(), 0);
      EXPECT_EQ(Field(), "2.5");
      EXPECT_EQ(Results(), restored);
      EXPECT_EQ(dir.Saved(c.unitSection), "0") << "the restore writes back the unit shown";
      Type("2.53");
      EXPECT_EQ(Results(), typed);
      EXPECT_EQ(dir.Saved(c.unitSection), "0");
      EXPECT_EQ(dir.Saved(c.valueSection), "2.53");
      EXPECT_TRUE(dir.messages.empty()) << dir.messages.front().text;
    });
    // Without a value: the first unit, the results of an empty field.
    WithSavedFile(File(unit, nullptr).c_str(), [&](const RecordingPlatform& dir) {
      EXPECT_EQ(Unit(), 0);
      EXPECT_EQ(Field(), "");
      EXPECT_EQ(Results(), fresh);
      EXPECT_TRUE(dir.messages.empty()) << dir.messages.front().text;
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DamagedUnit, ::testing::ValuesIn(kDamagedUnitCases),
                         [](const auto& info) { return std::string(info.param.plan->name); });

}  // namespace
}  // namespace kv::test
