// ElFactorsChoice: the main window's choice between the exact definitions
// and the tables' factors, a menu item that says which is in use. The
// choice is kept in "save.ft" only once the user has made it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Scheme.h"
#include "screens/ElExactRow.h"
#include "screens/QuantityScreen.h"

namespace kv {

class ElMenuBar;

class ElFactorsChoice : public Element {
 public:
  // Action: the saved choice (Integer 1: the tables' factors; anything
  // else: the exact definitions) is put in place before the screens
  // restore: the rows routed, the menu item captioned. Saves nothing.
  void doApply(TData& data, uint16_t index);
  // Action: the user chose the menu item: the other way is put in place,
  // every screen computes its rows again, and onChange signals the choice
  // (Integer, 1 for the tables' factors) to be saved.
  void doToggle(TData& data, uint16_t index);

  // The menu's items in the language in use: `items`, then this item's
  // caption for the way in use, then the item of the choice of language
  // (`kLanguageItem`, the code of the other language, which both readers
  // know: the window's menu bar has room for no more on one line).
  static std::string MenuItems(std::string_view items, Factors factors);
  static constexpr std::string_view kLanguageItem = "EN";

  std::span<const QuantityScreen> screens;
  ElMenuBar* menu = nullptr;
  std::string items;  // the menu's other items, CR LF between them
  bool fixed = false;  // set: doApply keeps the way in use (a run told which)

  Link onChange;  // event: the choice made (Integer)

 private:
  void Put(Factors factors);
};

}  // namespace kv
