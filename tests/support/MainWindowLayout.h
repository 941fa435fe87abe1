// What the main window shows, as a user reads it: the same for every front
// end, so the Qt and the Win32 view tests check one table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Cp1251.h"
#include "shell/MainWindowScheme.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {

// The captions of the two panels a tab raises. In a going-round order:
// the last tab and then tab 0 again, as a user going back would.
struct TabPanels {
  int tab;
  const char* left;
  const char* right;
};
inline constexpr TabPanels kTabPanels[] = {
    {TemperatureTab, "Температура", "Калькулятор"},
    {AreaTab, "Площадь", "Калькулятор"},
    {PowerTab, "Мощность", "Мощность"},
    {static_cast<int>(std::size(kScreenPlans)) - 1, "Длина", "Длина"},  // the further tab
    {PressureTab, "Инженерные единицы", "Единицы СИ"},
};

// The index of the main window's tab captioned `caption` (UTF-8), or -1.
// The Tab order of each tab is in the keyboard table (KeyboardTable.h).
inline int TabCaptioned(const MainWindowScheme& scheme, std::string_view caption) {
  const std::vector<std::string>& tabs = scheme.tabStrip->Tabs();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (Cp1251ToUtf8(tabs[i]) == caption) return static_cast<int>(i);
  return -1;
}

// How a front end shows a child of the main window.
enum class ChildShown : uint8_t {
  NoView,     // none made (yet)
  Shown,
  Hidden,
  Elsewhere,  // not on the client area: the menu bar, an owned window
};

// Chooses every tab of `scheme` in turn (`choose`) and expects every child
// of the main window with a view on the client area shown exactly when the
// model has it in sight, and no child without a view in sight (a panel
// still waiting lies covered): the panels of the other tabs lie hidden
// under the chosen ones, and the link button and the further tab's frame
// of the same place take turns.
inline void ExpectEveryTabShowsWhatIsInSight(
    const MainWindowScheme& scheme, const std::function<void(int)>& choose,
    const std::function<ChildShown(const ElControl&)>& shownOf) {
  for (int tab = 0; tab < static_cast<int>(scheme.Screens().size()); ++tab) {
    SCOPED_TRACE(tab);
    choose(tab);
    const std::vector<ElControl*>& children = scheme.mainWindow->Children();
    for (size_t k = 0; k < children.size(); ++k) {
      const ChildShown shown = shownOf(*children[k]);
      if (shown == ChildShown::NoView) {
        EXPECT_FALSE(children[k]->IsInSight()) << k << ": what is seen has its view";
      } else if (shown != ChildShown::Elsewhere) {
        EXPECT_EQ(shown == ChildShown::Shown, children[k]->IsInSight()) << k;
      }
    }
    EXPECT_EQ(shownOf(*scheme.linkButton) == ChildShown::Shown, tab <= PowerTab);
  }
}

}  // namespace kv::test
