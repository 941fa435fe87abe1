// ElCalcKeys.
#include "screens/calculator/ElCalcKeys.h"

#include <string>

namespace kv::calculator {

void ElCalcKeys::Entered() {
  entry_ = entry_ == Entry::Operand || entry_ == Entry::Second ? Entry::Second : Entry::First;
}

void ElCalcKeys::doDigit(TData& data, uint16_t) {
  const bool fresh = entry_ == Entry::Result;
  Entered();
  if (fresh)
    DeferInteger(data, onNumber, 9 - AsInteger(data));
  else
    Defer(data, onDigit);
}

void ElCalcKeys::doPoint(TData& data, uint16_t) {
  if (entry_ == Entry::Result) {
    Entered();
    DeferText(data, onNumber, "0.");
    return;
  }
  TData display;
  PullValue(data, Display, nullptr, display);
  if (AsText(display).find('.') != std::string::npos) return;
  Entered();
  Defer(data, onPoint);
}

bool ElCalcKeys::Evaluate() {
  resulted_ = false;
  EmitNull(onEvaluate);
  return resulted_;
}

void ElCalcKeys::doOperation(TData& data, uint16_t) {
  if (entry_ == Entry::Operand) {
    Defer(data, onReplace);
    return;
  }
  TData operation = data;
  if (entry_ == Entry::Second && !Evaluate()) {
    entry_ = Entry::Result;  // the failed calculation is over
    return;
  }
  entry_ = Entry::Operand;
  DeferValue(data, onOperation, operation);
}

void ElCalcKeys::doEquals(TData&, uint16_t) {
  // A failed evaluation ends the calculation as a result does: the error
  // was shown, and what is typed next is a new number.
  Evaluate();
  entry_ = Entry::Result;
}

void ElCalcKeys::doClear(TData& data, uint16_t) {
  entry_ = Entry::First;
  Defer(data, onClear);
}

void ElCalcKeys::doResult(TData& data, uint16_t) {
  resulted_ = true;
  Defer(data, onResult);
}

}  // namespace kv::calculator
