// ElCalcKeys: the calculator's keys as a pocket calculator takes them. It
// stands between the buttons and the panel's routing and remembers where
// the entry is, so that
//   - an operation pressed after a second number evaluates the pending one
//     first, as "=" does, and the result becomes the first operand;
//   - an operation pressed right after another replaces it;
//   - after "=", and after an evaluation that failed, a digit or the point
//     starts a new number;
//   - a second point in one number is ignored.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv::calculator {

class ElCalcKeys : public Element {
 public:
  // Actions, one per kind of key, each passing its record on. doDigit
  // takes the digit numberer's Integer 9 - d, doOperation the operation
  // numberer's Integer (0 add, 1 subtract, 2 multiply, 3 divide), doClear
  // the "CE" button's Integer -1.
  void doDigit(TData& data, uint16_t index);
  void doPoint(TData& data, uint16_t index);
  void doOperation(TData& data, uint16_t index);
  void doEquals(TData& data, uint16_t index);
  void doClear(TData& data, uint16_t index);
  // Action: the evaluation's result, passed on to onResult.
  void doResult(TData& data, uint16_t index);

  Link Display;      // data point: the display value
  Link onDigit;      // event: the digit to enter (Integer 9 - d)
  Link onPoint;      // event: the point to append
  Link onOperation;  // event: the operation chosen (Integer)
  Link onReplace;    // event: the operation chosen in place of the pending one
  Link onNumber;     // event: a new display value (the digit, or «0.»)
  Link onEvaluate;   // event: evaluate
  Link onResult;     // event: the evaluation's result
  Link onClear;      // event: clear, carrying the Integer -1

 private:
  enum class Entry : uint8_t {
    First,    // a number with no operation pending (start, after CE)
    Operand,  // an operation was chosen; no second number yet
    Second,   // the second number is being entered
    Result,   // "=" has shown a result, or an evaluation failed
  };

  // Signals onEvaluate; true when a result came back.
  bool Evaluate();
  // The entry moves on by a digit or the point.
  void Entered();

  Entry entry_ = Entry::First;
  bool resulted_ = false;
};

}  // namespace kv::calculator
