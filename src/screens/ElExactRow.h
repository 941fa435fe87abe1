// ElExactRow: a result row computed from the catalog's exact definitions
// instead of the tables' factors. It reads the typed value and the chosen
// unit itself, from the input panel, so that the row is the exact value
// rounded once, whatever the screen's chain unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/Core.h"
#include "runtime/Scheme.h"
#include "screens/UnitCatalog.h"

namespace kv {

class ElControl;

// Which figures the screens compute with: the exact definitions, or the
// tables' factors and formulas.
enum class Factors : uint8_t { Exact, Table };

// The figures the screens built from now on compute with, and that
// QuantityScreen::Route puts in place; Exact until changed (and after
// ResetProcess).
Factors CurrentFactors();
void SetCurrentFactors(Factors factors);

class ElExactRow : public Element {
 public:
  // Action: reads Value (the typed number; 0 when unlinked or not a number)
  // and Unit (the index of the chosen unit; -1 when unlinked) and signals
  // onCalc with the reading in unit `to`, rounded to a multiple of `Step`
  // when it is not 0; no unit chosen gives 0. A reading below the
  // quantity's lowest signals an empty text, and the tip of `tipOf` (the
  // value field) says why until a reading is in range again.
  void doCalc(TData& data, uint16_t index);

  // The tip that tells why there are no results (Windows-1251).
  static std::string_view BelowLowestTip();

  const CatalogQuantity* quantity = nullptr;
  int to = 0;           // the row's unit, its position in the catalog
  double Step = 0.0;    // 0: no rounding to a step
  ElControl* tipOf = nullptr;

  Link Value;   // data point: the typed number
  Link Unit;    // data point: the chosen unit's index
  Link onCalc;  // event: the reading (Real), or "" below the lowest
};

}  // namespace kv
