// ElMath. Operands are widened to extended precision, combined there, and
// the result is rounded to binary64 once; the quotient of round to a step
// is rounded to an integer while still extended.
#include "elements/ElMath.h"

namespace kv {

bool Calculate(uint8_t operation, double a, double b, double& result) {
  const Extended x = a;
  const Extended y = b;
  Extended r;
  switch (operation) {
    case MathAdd: r = x + y; break;
    case MathSubtract: r = x - y; break;
    case MathMultiply: r = x * y; break;
    case MathDivide:
      if (y == Extended(0.0)) return false;
      r = x / y;
      break;
    case MathRoundToStep:
      if (y == Extended(0.0)) return false;
      r = NearbyInt(x / y) * y;  // ties to even: the default mode
      break;
    default: return false;
  }
  result = static_cast<double>(r);
  return true;
}

void ElMath::doCalc(TData& data, uint16_t) {
  const double a = PullReal(data, Operand1, Operand1Default);
  const double b = PullReal(data, Operand2, Operand2Default);
  double r;
  if (!Calculate(Operation, a, b, r)) {
    const bool zeroDivisor = Operation == MathDivide || Operation == MathRoundToStep;
    if (zeroDivisor) EmitNull(onZeroDivisor);
    return;
  }
  if (ResultIsReal)
    EmitReal(onCalc, r);
  else  // the low 32 bits of the 64-bit rounding, as AsInteger does
    EmitInteger(onCalc, static_cast<int32_t>(static_cast<uint32_t>(RoundToInt64(r))));
}

}  // namespace kv
