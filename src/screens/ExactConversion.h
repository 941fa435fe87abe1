// Conversion from the catalog's exact definitions: a reading in one unit
// of a quantity given in another as the exact value rounded once to the
// nearest double (ties to even). The typed double, the definitions'
// decimals and every step between are exact rationals; only the result is
// rounded.
#pragma once

#include <optional>

#include "screens/UnitCatalog.h"

namespace kv {

// `x` in `from` as a reading in `to`, both units of one quantity. NaN and
// infinities pass through as they are; a result too large for a double is
// an infinity.
double ConvertExactly(const CatalogUnit& from, const CatalogUnit& to, double x);

// Whether `x` in `unit` of `quantity` lies below the lowest reading the
// quantity has (absolute zero for temperature), that reading taken as the
// double nearest it in `unit`; false for a quantity without one.
bool BelowLowest(const CatalogQuantity& quantity, const CatalogUnit& unit, double x);

}  // namespace kv
