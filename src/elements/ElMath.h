// ElMath: one binary operation on two real operands. Numeric policy: both
// operands are read as binary64, the operation is done in x87 extended
// precision (64-bit significand, ties to even) and the result is rounded
// once to binary64; an Integer result is that value rounded ties to even,
// keeping the low 32 bits.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

// Codes of ElMath::Operation.
enum MathOperationKind : uint8_t {
  MathAdd = 0,
  MathSubtract = 1,
  MathMultiply = 2,
  MathDivide = 3,
  MathRoundToStep = 35,  // Operand1 rounded to a multiple of Operand2
};

class ElMath : public Element {
 public:
  // Action: a := Operand1, then b := Operand2 (so two unlinked points take
  // the first and second values of an incoming chain), then signals
  // onCalc with the result from inside this call. Divide and round to a
  // step by a zero b (either sign) signal onZeroDivisor with NULL instead.
  // An unknown Operation signals nothing.
  void doCalc(TData& data, uint16_t index);

  uint8_t Operation = MathAdd;   // MathOperationKind
  double Operand1Default = 0.0;  // 0.0: no default
  double Operand2Default = 0.0;  // 0.0: no default
  bool ResultIsReal = false;     // clear: the result is sent as an Integer

  Link Operand1;       // data point
  Link Operand2;       // data point
  Link onCalc;         // event: the result
  Link onZeroDivisor;  // event: NULL on a zero divisor
};

// The operation itself, without signalling; false for a zero divisor of
// divide or round to a step, and for an unknown code.
bool Calculate(uint8_t operation, double a, double b, double& result);

}  // namespace kv
