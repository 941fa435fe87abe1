// What the main window shows, as a user reads it: the same for every front
// end, so the Qt and the Win32 view tests check one table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/Cp1251.h"
#include "shell/MainWindowScheme.h"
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

}  // namespace kv::test
