// The comparison rule of ElIfElse: how a left value is compared with a
// right one, decided by the kind of the left value.
#pragma once

#include <cstdint>

#include "runtime/Core.h"

namespace kv {

// Codes of ElIfElse::Comparison (left compared with right).
enum CompareKind : uint8_t {
  CompareEqual = 0,
  CompareLess = 1,
  CompareGreater = 2,
  CompareLessEqual = 3,
  CompareGreaterEqual = 4,
  CompareNotEqual = 5,
};

// By the kind of `left`:
// - NULL: true exactly when `right` is NULL, whatever the code;
// - Integer: against AsInteger(right), signed 32-bit;
// - String: against AsText(right); equal and not equal compare bytes
//   exactly, the orderings map ASCII a-z to A-Z only, compare the other
//   bytes unsigned, stop at the first zero byte and put a text that ends
//   first before a longer one;
// - Real: against AsReal(right), as binary64;
// - any other kind: false.
// An unknown code is false (except for a NULL left value, above).
bool Compare(const TData& left, const TData& right, uint8_t comparison);

}  // namespace kv
