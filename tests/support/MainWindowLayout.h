// What the main window shows, as a user reads it: the same for every front
// end, so the Qt and the Win32 view tests check one table.
#pragma once

#include <vector>

#include "shell/MainWindowScheme.h"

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

// The accessible names Tab goes through, from the value field on.
struct TabReadingOrder {
  int tab;
  std::vector<const char*> order;
};
inline std::vector<TabReadingOrder> ReadingOrders() {
  const std::vector<const char*> calculator = {
      "Дисплей калькулятора", "7", "8", "9", "+", "4", "5", "6", "-", "1", "2", "3", "*",
      "0", "CE", ".", "/", "="};
  // After the panels, the link button (on the further tab the list of
  // quantities in its place), then the tab strip.
  auto join = [](std::vector<const char*> head, const std::vector<const char*>& tail,
                 const char* atTheLinkButton = "Сталвер") {
    head.insert(head.end(), tail.begin(), tail.end());
    head.push_back(atTheLinkButton);
    head.push_back("Величина");
    return head;
  };
  return {
      {PressureTab,
       join({"Ввод исходных данных", "Ввод исходных данных", "мм.рт.ст.", "ммВС", "мВС", "кг/мм2",
             "кг/см2", "атм", "бар", "мбар", "мкбар", "Па", "кПа", "МПа"},
            {})},
      {TemperatureTab,
       join({"Ввод исходных данных", "Ввод исходных данных", "°С", "F", "K", "Ранкина", "°R"},
            calculator)},
      {static_cast<int>(std::size(kScreenPlans)) - 1,
       join({"Ввод исходных данных", "Ввод исходных данных", "м", "км", "см", "мм", "мкм", "дюйм",
             "фут", "ярд", "миля", "мор. миля"},
            {}, "Выбор величины")},
  };
}

}  // namespace kv::test
