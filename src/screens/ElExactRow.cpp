// ElExactRow.
#include "screens/ElExactRow.h"

#include "elements/ElMath.h"
#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "runtime/ProcessState.h"
#include "screens/ExactConversion.h"
#include "widgets/ElControl.h"

namespace kv {

namespace {

constexpr std::string_view kBelowAbsoluteZero = "Ниже абсолютного нуля: такой температуры нет"_cp;

// Shared by every screen built afterwards; ForgetFactors puts it back to Exact when ResetProcess
// runs.
Factors current = Factors::Exact;

void ForgetFactors() { current = Factors::Exact; }

// Registers during static initialization; only the call matters, not the value kept.
const bool registered = RegisterReset(&ForgetFactors);

}  // namespace

std::string_view ElExactRow::BelowLowestTip() { return Translated(kBelowAbsoluteZero); }

Factors CurrentFactors() { return current; }
void SetCurrentFactors(Factors factors) { current = factors; }

void ElExactRow::doCalc(TData& data, uint16_t) {
  const double x = PullReal(data, Value, 0.0);
  const int32_t from = PullInteger(data, Unit, -1);
  // Without a quantity or with a row unit out of range, nothing is signalled at all.
  if (quantity == nullptr || to < 0 || static_cast<size_t>(to) >= quantity->units.size())
    return;
  // An unlinked unit reads as -1, so with no unit chosen the row shows 0.
  if (from < 0 || static_cast<size_t>(from) >= quantity->units.size()) {
    EmitReal(onCalc, 0.0);
    return;
  }
  const CatalogUnit& unit = quantity->units[static_cast<size_t>(from)];
  const bool below = BelowLowest(*quantity, unit, x);
  // The tip is cleared only while it still holds this warning in either language, so any other tip
  // on the field stays.
  if (tipOf != nullptr) {
    if (below) tipOf->SetToolTip(BelowLowestTip());
    else if (tipOf->toolTip == kBelowAbsoluteZero ||
             tipOf->toolTip == EnglishOf(kBelowAbsoluteZero))
      tipOf->SetToolTip("");
  }
  if (below) {
    EmitText(onCalc, "");
    return;
  }
  double r = ConvertExactly(unit, quantity->units[static_cast<size_t>(to)], x);
  // Rounding to the step comes once, after the exact conversion has been rounded to a double.
  if (Step != 0.0) Calculate(MathRoundToStep, r, Step, r);
  EmitReal(onCalc, r);
}

}  // namespace kv
