// ElFormula: evaluates a formula of the formula language (MathParse.h)
// with arguments pulled from its data points, and signals the result or
// reports the failure. Numeric policy: doubles throughout; an Integer
// result is the value rounded ties to even to 64 bits, keeping the low 32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mathparse/MathParse.h"
#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElFormula : public Element, private ArgumentSource {
 public:
  ElFormula() = default;
  ElFormula(const ElFormula&) = delete;
  ElFormula& operator=(const ElFormula&) = delete;

  // N: resizes the argument points (new ones unlinked) and the cache.
  void SetArgumentCount(int count);
  // The formula text; a formula never set is empty (a syntax error at 0).
  void SetFormula(std::string_view text);
  // Default := value, and the previous result ("%0") too; clears the error.
  void SetDefault(double value);
  // 1: trigonometric functions take and give degrees; 0: radians.
  void SetAngleInDegrees(int inDegrees);

  // Action: evaluates the formula; the values of the incoming record feed
  // the unlinked arguments, in the order the scan first reaches them. On
  // success onResult receives the value (deferred); on failure onError
  // receives the error kind (0 syntax, 1 computation; deferred) or, when
  // onError is unlinked, a "String-Debug" box names the kind and position.
  // With ResultIsReal 0 a value outside the 64-bit range is a computation
  // error at the position equal to the formula's length.
  void doCalc(TData& data, uint16_t index);
  // Action: a String replaces the formula; other kinds are ignored.
  void doFormula(TData& data, uint16_t index);

  // Data point "%n" for 1 <= n <= N: Arguments[n - 1]. Asserts the range.
  Link& Argument(int n);

  // 1: onResult carries a Real; 0: an Integer. Every scheme of this
  // program uses 1, hence the default.
  uint8_t ResultIsReal = 1;

  std::vector<Link> Arguments;  // data points Argument1..ArgumentN
  Link onError;                 // event: Integer error kind
  Link onResult;                // event: Real or Integer result

  // State, for tests and tools.
  const std::string& FormulaText() const { return formula_; }  // with terminator
  double Default() const { return default_; }
  double PreviousResult() const override { return previous_; }
  // -1 after a success (and after SetDefault); the reported position after
  // a failure.
  int16_t ScanPosition() const { return scanPosition_; }
  FormulaErrorKind ErrorKind() const { return errorKind_; }

 private:
  int32_t ArgumentCount() const override { return static_cast<int32_t>(Arguments.size()); }
  ArgumentRead PlainArgument(int32_t n) override;
  ArgumentRead ArrayItem(int32_t n, double index) override;
  ArgumentRead MatrixItem(int32_t n, int32_t x, int32_t y) override;
  ArgumentRead FunctionValue(int32_t n, double x) override;
  void Report(TData& data, FormulaErrorKind kind);

  std::string formula_ = "\x01";  // formula text and the terminator
  int16_t scanPosition_ = -1;
  double previous_ = 0.0;         // "%0"
  double default_ = 0.0;
  double angleFactor_ = 1.0;
  FormulaErrorKind errorKind_ = FormulaErrorKind::None;
  TData incoming_;                // copy of the record of the running doCalc
  std::vector<double> cache_;     // plain argument values of this calculation
  std::vector<uint8_t> cached_;   // 1: the cache entry is valid
};

}  // namespace kv
