// The formula language: a single-pass evaluator that scans a formula and
// computes its value at once, without building a tree, reading argument
// values from its caller at the moment the scan reaches them.
//
// Numbers are doubles. Every arithmetic step whose result is not finite is
// a computation error (overflow, division by zero, invalid operations such
// as the root or logarithm of a negative number); underflow is not: it
// rounds toward zero. Integer-looking operations (div, mod, round, trunc,
// integer powers) go through signed 64-bit integers, and a value outside
// that range is a computation error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The two kinds of failure, as the formula element reports them.
enum class FormulaErrorKind : int16_t {
  None = -1,
  Syntax = 0,
  Computation = 1,
};

// The answer of one argument read: a value, or the failure to raise.
struct ArgumentRead {
  double value = 0.0;
  FormulaErrorKind error = FormulaErrorKind::None;
};

// What the evaluator asks of the element whose formula it evaluates.
// Argument numbers n run from 1 to ArgumentCount().
class ArgumentSource {
 public:
  virtual int32_t ArgumentCount() const = 0;
  virtual double PreviousResult() const = 0;                     // "%0"
  virtual ArgumentRead PlainArgument(int32_t n) = 0;               // "%n"
  virtual ArgumentRead ArrayItem(int32_t n, double index) = 0;     // "%n[i]"
  virtual ArgumentRead MatrixItem(int32_t n, int32_t x, int32_t y) = 0;  // "%n[i,j]"
  virtual ArgumentRead FunctionValue(int32_t n, double x) = 0;     // "%n(x)"

 protected:
  ~ArgumentSource() = default;
};

// A formula with no arguments: every reference reads nothing.
class NoArguments final : public ArgumentSource {
 public:
  int32_t ArgumentCount() const override { return 0; }
  double PreviousResult() const override { return 0; }
  ArgumentRead PlainArgument(int32_t) override { return {}; }
  ArgumentRead ArrayItem(int32_t, double) override { return {}; }
  ArgumentRead MatrixItem(int32_t, int32_t, int32_t) override { return {}; }
  ArgumentRead FunctionValue(int32_t, double) override { return {}; }
};

// Formulas of this many characters or more are refused: scan positions are
// 16-bit signed numbers.
constexpr int kMaxFormulaLength = 32767;
// Deepest nesting of expressions: brackets, function arguments and argument
// indices. One level more is a syntax error where the scan reaches it.
constexpr int kMaxFormulaNesting = 1000;

// π/180: the angle factor for angles in degrees (1.0 for radians).
constexpr double kDegreeFactor = 0.017453292519943295;

struct FormulaOutcome {
  FormulaErrorKind error = FormulaErrorKind::None;
  // On failure, the position to report: the 0-based index of the first
  // character the scan had not consumed when the error was raised. On
  // success, the position an error raised after the evaluation reports:
  // the formula's length.
  int16_t position = 0;
  double value = 0.0;  // meaningful on success only
};

// Evaluates `text`, which must end with the terminator character (code 1);
// a code 1 inside the text ends the formula there. `angleFactor` multiplies
// the arguments of the trigonometric functions and divides the results of
// their inverses. Never throws: a formula whose text before the terminator
// holds kMaxFormulaLength characters or more is a syntax error at position
// 0, and anything thrown by the argument source is a computation error at
// the position where the scan stands.
FormulaOutcome EvaluateFormula(std::string_view text, double angleFactor,
                               ArgumentSource& source);

// The argument references of `text` ("%n", blanks allowed after "%") as the
// scan of EvaluateFormula reads them: the digits of each n, in order. No
// terminator is needed; one inside the text ends it there.
std::vector<std::string> ArgumentReferences(std::string_view text);

}  // namespace kv
