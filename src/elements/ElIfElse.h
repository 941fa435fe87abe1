// ElIfElse: compares two values and passes the incoming one on to one of
// two outputs.
#pragma once

#include <cstdint>

#include "elements/Comparison.h"
#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElIfElse : public Element {
 public:
  // Action: L := Left (default LeftDefault), then R := Right (default
  // RightDefault); after this call onThen (comparison true) or onElse
  // receives the value that came in, chain included, not L or R.
  void doTest(TData& data, uint16_t index);

  uint8_t Comparison = CompareEqual;  // CompareKind
  TData LeftDefault;                  // NULL: no default
  TData RightDefault;                 // NULL: no default

  Link Left;    // data point
  Link Right;   // data point
  Link onThen;  // event
  Link onElse;  // event
};

}  // namespace kv
