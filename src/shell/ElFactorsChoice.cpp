// ElFactorsChoice.
#include "shell/ElFactorsChoice.h"

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "screens/ShownTexts.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// The menu text is the shown item lines, then a line naming the factors in use, then the language
// item, joined by CRLF.
std::string ElFactorsChoice::MenuItems(std::string_view items, Factors factors) {
  return ShownLines(items) + "\r\n" +
         std::string(Translated(factors == Factors::Table ? "Множители: табличные"_cp
                                                           : "Множители: точные"_cp)) +
         "\r\n" + std::string(Translated(kLanguageItem));
}

void ElFactorsChoice::Put(Factors factors) {
  SetCurrentFactors(factors);
  for (const QuantityScreen& screen : screens) screen.Route(factors);
  if (menu != nullptr) menu->SetItems(MenuItems(items, factors));
}

void ElFactorsChoice::doApply(TData& data, uint16_t) {
  // When fixed, the data is ignored and the current factors are put again; otherwise 1 selects
  // Table and any other integer selects Exact.
  Put(fixed ? CurrentFactors() : AsInteger(data) == 1 ? Factors::Table : Factors::Exact);
}

void ElFactorsChoice::doToggle(TData&, uint16_t) {
  const Factors next = CurrentFactors() == Factors::Exact ? Factors::Table : Factors::Exact;
  Put(next);
  // Unlike doApply, a toggle also recomputes every screen after routing it, then emits 1 for Table
  // or 0 for Exact.
  for (const QuantityScreen& screen : screens) screen.Recompute();
  EmitInteger(onChange, next == Factors::Table ? 1 : 0);
}

}  // namespace kv
