// The main scheme made from its list of screens: the fixed order of the
// first tabs' elements, and everything a further screen is given (a tab, a
// tab hub that raises its panels, a restore at start).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/ElHub.h"
#include "elements/ElRouter.h"
#include "runtime/Core.h"
#include "runtime/Trace.h"
#include "settings/IniFile.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace kv {
namespace {

// The class of each element of a scheme, in order of creation.
std::vector<std::string> Classes(const MainWindowScheme& scheme) {
  ElementNames names(scheme);
  std::vector<std::string> classes;
  for (const auto& element : scheme.Elements()) {
    const std::string name = names(element.get());  // "MainWindowScheme/ElHub#2"
    const size_t slash = name.find('/') + 1;
    classes.push_back(name.substr(slash, name.find('#') - slash));
  }
  return classes;
}

// A screen the main window does not have, after its own: the area screen
// again under a name of its own.
const ScreenPlan kAreaAgain = [] {
  ScreenPlan plan = kAreaScreen;
  plan.name = "area-again";
  return plan;
}();

// The first tabs' screens, whose elements come in the fixed order.
const std::vector<const ScreenPlan*> kFirstScreens = {&kPressureScreen, &kTemperatureScreen,
                                                      &kAreaScreen, &kPowerScreen};

std::vector<const ScreenPlan*> WithAreaAgain() {
  std::vector<const ScreenPlan*> plans = kFirstScreens;
  plans.push_back(&kAreaAgain);
  return plans;
}

// The main window's elements come in the fixed order, the screens' tab
// hubs and panels among the others; so the z-order at the end of building,
// the order of freeing and the elements' names stay as they were.
TEST(MainScheme, ElementsInTheFixedOrder) {
  test::InstalledRecordingPlatform platform;
  const std::vector<std::string> fixed = {
      "ElForm",      "ElShellOpen", "ElRouter",       "ElHub",       "ElContainer",
      "ElContainer", "ElHub",       "ElHub",          "ElContainer", "ElContainer",
      "ElContainer", "ElContainer", "ElTabControl",   "ElLinkButton", "ElHub",
      "ElContainer", "ElContainer", "ElRouter",       "ElMenuBar",   "ElHub",
      "ElContainer", "ElContainer", "ElContainer",    "ElContainer", "ElContainer",
      "ElFactorsChoice", "ElIni",   "ElHub",          "ElLanguageChoice", "ElIni"};
  MainWindowScheme scheme(kFirstScreens);
  EXPECT_EQ(Classes(scheme), fixed);
  EXPECT_EQ(scheme.startHub->Outputs.size(), 5u);
  EXPECT_EQ(scheme.tabRouter->Outputs.size(), 6u);
  // Containers in order of creation, each by the screen and place it holds.
  const QuantityScreen& pressure = scheme.Screen(PressureTab);
  const QuantityScreen& temperature = scheme.Screen(TemperatureTab);
  const QuantityScreen& area = scheme.Screen(AreaTab);
  const QuantityScreen& power = scheme.Screen(PowerTab);
  using enum PanelPlace;
  const std::vector<ElContainer*> containers = {
      temperature.Container(Input), temperature.Container(LeftResults), power.Container(Input),
      power.Container(RightResults), power.Container(LeftResults), scheme.calculator,
      scheme.licenceWindow, scheme.helpWindow, area.Container(Input),
      pressure.Container(LeftResults), pressure.Container(Input),
      pressure.Container(RightResults), area.Container(LeftResults)};
  std::vector<ElContainer*> created;
  for (const auto& element : scheme.Elements())
    if (auto* container = dynamic_cast<ElContainer*>(element.get())) created.push_back(container);
  EXPECT_EQ(created, containers);

  // A further screen's elements follow all of these.
  const std::vector<const ScreenPlan*> plans = WithAreaAgain();
  MainWindowScheme five(plans);
  std::vector<std::string> more = fixed;
  more.insert(more.end(), {"ElHub", "ElContainer", "ElContainer"});
  EXPECT_EQ(Classes(five), more);
}

// A further screen is a tab like the others: the tab strip shows its
// caption last, choosing it raises its panels (and the calculator, as its
// plan says), and the start restores it after the others.
TEST(MainScheme, AFurtherScreenIsATabLikeTheOthers) {
  test::InstalledRecordingPlatform platform;
  platform.WriteFile("[savt3]\r\nDATA=2\r\n[savedate3]\r\nDATA=5\r\n");
  const std::vector<const ScreenPlan*> plans = WithAreaAgain();
  MainWindowScheme scheme(plans);
  ASSERT_EQ(scheme.Screens().size(), plans.size());
  const int further = static_cast<int>(plans.size()) - 1;
  const QuantityScreen& screen = scheme.Screen(further);
  EXPECT_EQ(scheme.tabStrip->Tabs().size(), plans.size());
  EXPECT_EQ(scheme.tabStrip->Tabs().back(), kAreaScreen.caption);

  AdoptSettingsBesideProgram("save.ft");
  StartMainWindow(*scheme.mainWindow);
  // Restored at start, the pressure tab in front.
  EXPECT_EQ(screen.ValueField()->Text(), "5");
  EXPECT_EQ(screen.UnitList()->Selected(), 2);
  EXPECT_EQ(scheme.mainWindow->Children().back(), scheme.Screen(PressureTab).InputPanel()->frame);

  scheme.tabStrip->UserSelectTab(further);
  const auto& children = scheme.mainWindow->Children();
  EXPECT_EQ(std::vector<ElControl*>(children.end() - 3, children.end()),
            (std::vector<ElControl*>{screen.InputPanel()->frame, scheme.CalculatorPanel()->frame,
                                     screen.ResultPanel(PanelPlace::LeftResults)->frame}));
  scheme.mainWindow->UserClose();
}

// The further screen's list of quantities stands where the maker's link
// button does: its tab covers the button, every other tab brings it back.
TEST(MainScheme, TheFurtherTabCoversTheLinkButtonAndTheOthersShowIt) {
  test::InstalledRecordingPlatform platform;
  MainWindowScheme scheme;
  AdoptSettingsBesideProgram("save.ft");
  StartMainWindow(*scheme.mainWindow);
  const auto& children = scheme.mainWindow->Children();
  EXPECT_EQ(children.back(), scheme.linkButton) << "at start";
  const int further = static_cast<int>(scheme.Screens().size()) - 1;
  const QuantityScreen& screen = scheme.Screen(further);
  ASSERT_EQ(screen.Name(), kFurtherScreen.name);
  auto* input = screen.Panel<further::InputPanel>(PanelPlace::Input);
  ASSERT_NE(input, nullptr);
  for (int tab = 0; tab < static_cast<int>(scheme.Screens().size()); ++tab) {
    scheme.tabStrip->UserSelectTab(tab);
    if (tab == further) {
      EXPECT_EQ(std::vector<ElControl*>(children.end() - 4, children.end()),
                (std::vector<ElControl*>{input->quantityFrame, input->frame,
                                         screen.ResultPanel(PanelPlace::LeftResults)->frame,
                                         screen.ResultPanel(PanelPlace::RightResults)->frame}));
    } else {
      EXPECT_EQ(children.back(), scheme.linkButton) << "tab " << tab;
    }
  }
  scheme.mainWindow->UserClose();
}

}  // namespace
}  // namespace kv
