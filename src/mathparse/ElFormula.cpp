// ElFormula: the formula element and its answers to the evaluator's
// argument reads.
#include "mathparse/ElFormula.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/Cp1251.h"
#include "runtime/Language.h"

namespace kv {

namespace {

// An error report of another formula element arrives as a NULL record with
// this text; its integer tells the kind (greater than 0: computation).
constexpr std::string_view kExceptionText = "MathParse Exception";

ArgumentRead Computed(double value) { return ArgumentRead{value, FormulaErrorKind::None}; }
ArgumentRead ComputationError() { return ArgumentRead{0.0, FormulaErrorKind::Computation}; }

}  // namespace

void ElFormula::SetArgumentCount(int count) {
  assert(count >= 0 && "ElFormula: negative argument count");
  Arguments.resize(static_cast<size_t>(count));
  cache_.resize(static_cast<size_t>(count));
  cached_.resize(static_cast<size_t>(count));
}

void ElFormula::SetFormula(std::string_view text) {
  formula_.assign(text);
  formula_ += '\x01';
}

void ElFormula::SetDefault(double value) {
  default_ = value;
  previous_ = value;
  scanPosition_ = -1;
  errorKind_ = FormulaErrorKind::None;
}

void ElFormula::SetAngleInDegrees(int inDegrees) {
  angleFactor_ = inDegrees == 1 ? kDegreeFactor : 1.0;
}

Link& ElFormula::Argument(int n) {
  assert(n >= 1 && n <= static_cast<int>(Arguments.size()) && "ElFormula: no such argument");
  return Arguments[static_cast<size_t>(n - 1)];
}

void ElFormula::doCalc(TData& data, uint16_t) {
  incoming_ = data;
  std::fill(cached_.begin(), cached_.end(), uint8_t{0});
  if (scanPosition_ >= 0) previous_ = default_;  // the last calculation failed
  errorKind_ = FormulaErrorKind::None;
  FormulaOutcome outcome = EvaluateFormula(formula_, angleFactor_, *this);
  incoming_.next = nullptr;  // the chain lives only as long as the signal
  scanPosition_ = outcome.position;
  if (outcome.error != FormulaErrorKind::None) return Report(data, outcome.error);
  previous_ = outcome.value;
  int32_t integer = 0;
  if (!ResultIsReal) {
    // Reported where the scan ended: at the formula's length.
    if (!(outcome.value >= -0x1p63 && outcome.value < 0x1p63))
      return Report(data, FormulaErrorKind::Computation);
    auto wide = static_cast<int64_t>(std::nearbyint(outcome.value));  // ties to even
    integer = static_cast<int32_t>(static_cast<uint64_t>(wide));
  }
  scanPosition_ = -1;
  if (ResultIsReal)
    DeferReal(data, onResult, outcome.value);
  else
    DeferInteger(data, onResult, integer);
}

void ElFormula::doFormula(TData& data, uint16_t) {
  if (data.kind == StringKind) SetFormula(data.text);
}

// onError when linked; otherwise the "String-Debug" box, the only error a
// user of this program ever sees.
void ElFormula::Report(TData& data, FormulaErrorKind kind) {
  errorKind_ = kind;
  if (onError.IsLinked()) return DeferInteger(data, onError, static_cast<int16_t>(kind));
  std::string message(Translated(kind == FormulaErrorKind::Syntax
                                     ? "Ошибка синтаксиса в элементе MathParser\r\n"_cp
                                     : "Ошибка вычисления в элементе MathParser\r\n"_cp));
  message += Translated("Обнаружена в позиции "_cp);
  message += IntToText(scanPosition_);
  ShowDebugText(message);
}

// Pulled at most once per calculation: later references use the cache.
ArgumentRead ElFormula::PlainArgument(int32_t n) {
  auto slot = static_cast<size_t>(n - 1);
  if (cached_[slot]) return Computed(cache_[slot]);
  TData answer;
  PullValue(incoming_, Arguments[slot], nullptr, answer);
  if (answer.kind == NullKind && answer.text == kExceptionText)
    return ArgumentRead{0.0, answer.integer > 0 ? FormulaErrorKind::Computation
                                                : FormulaErrorKind::Syntax};
  cache_[slot] = AsReal(answer);
  cached_[slot] = 1;
  return Computed(cache_[slot]);
}

ArgumentRead ElFormula::ArrayItem(int32_t n, double index) {
  ArrayHandle* array = PullArray(Arguments[static_cast<size_t>(n - 1)]);
  if (array == nullptr) return ComputationError();
  TData position, item;
  MakeReal(position, index);
  if (!array->get(array->owner, position, item)) return ComputationError();
  return Computed(AsReal(item));
}

ArgumentRead ElFormula::MatrixItem(int32_t n, int32_t x, int32_t y) {
  MatrixHandle* matrix = PullMatrix(Arguments[static_cast<size_t>(n - 1)]);
  if (matrix == nullptr) return ComputationError();
  TData item;
  matrix->get(matrix->owner, x, y, item);
  if (item.kind == NullKind) return ComputationError();
  return Computed(AsReal(item));
}

// The linked value point receives x in the record and answers in it; an
// unlinked point leaves Break, which reads as 0.
ArgumentRead ElFormula::FunctionValue(int32_t n, double x) {
  TData record;
  MakeReal(record, x);
  PullOrBreak(record, Arguments[static_cast<size_t>(n - 1)]);
  if (record.kind == NullKind) return ComputationError();
  return Computed(AsReal(record));
}

}  // namespace kv
