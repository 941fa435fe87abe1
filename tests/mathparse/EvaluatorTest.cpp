// The formula language without an element: values, errors with their
// kind and position, and precedence, against a source of fixed arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mathparse/MathParse.h"
#include "runtime/Cp1251.h"

namespace kv::test {
namespace {

using enum FormulaErrorKind;

// Arguments "%1".."%N" are fixed numbers; "%n[i]" gives n*100 + i for
// 0 <= i < 3, "%n[i, j]" gives i*10 + j, "%n(x)" gives x + n.
class FixedSource : public ArgumentSource {
 public:
  // The values become "%1".."%N" in order, and the source keeps its own copy of the vector.
  explicit FixedSource(std::vector<double> values = {}) : values_(std::move(values)) {}
  // The evaluator checks reference numbers against this count, so "%3" with two values is a syntax
  // error at position 2 in kErrors instead of a read.
  int32_t ArgumentCount() const override { return static_cast<int32_t>(values_.size()); }
  double PreviousResult() const override { return previous; }
  // Argument numbers start at 1, so "%1" reads values_[0]; "%0" is answered by PreviousResult
  // instead.
  ArgumentRead PlainArgument(int32_t n) override { return {values_.at(n - 1), None}; }
  ArgumentRead ArrayItem(int32_t n, double i) override {
    // The negated range test also refuses a NaN index; the refusal carries Computation, which the
    // evaluator reports, e.g. "%1[5]" fails at position 5.
    if (!(i >= 0 && i < 3)) return {0, Computation};
    // The index arrives unrounded, so "%2[1.5]" gives 200 + 1.5 = 201.5.
    return {n * 100 + i, None};
  }
  // Matrix indices arrive already rounded to integers with ties to even: "%1[1.5, 2.5]" becomes
  // (2, 2) and gives 22.
  ArgumentRead MatrixItem(int32_t, int32_t x, int32_t y) override { return {x * 10.0 + y, None}; }
  // "%2(5)" gives 5 + 2 = 7, computed afresh on each call.
  ArgumentRead FunctionValue(int32_t n, double x) override { return {x + n, None}; }

  // Public so a test can set what "%0" reads, as PercentZeroIsThePreviousResult does with 41.
  double previous = 0.0;

 private:
  std::vector<double> values_;
};

// EvaluateFormula reads up to a code 1, so the helper appends one; a code 1 already inside the
// text ends the formula earlier. An angle factor of 1.0 leaves trigonometric arguments unscaled,
// so "arctg(1)*4" gives pi.
FormulaOutcome Evaluate(std::string_view formula, FixedSource& source, double angle = 1.0) {
  std::string text(formula);
  text += '\x01';
  return EvaluateFormula(text, angle, source);
}

// Builds a throwaway source from the argument list; the value table runs with {1, 2} and the error
// table with {1, 0}.
FormulaOutcome Evaluate(std::string_view formula, std::vector<double> arguments = {},
                        double angle = 1.0) {
  FixedSource source(std::move(arguments));
  return Evaluate(formula, source, angle);
}

// Used only in failure messages; the error kind prints as its integer value.
std::string Describe(const FormulaOutcome& o) {
  return "error " + std::to_string(static_cast<int>(o.error)) + " at " +
         std::to_string(o.position) + ", value " + std::to_string(o.value);
}

// ---------------------------------------------------------------- values

struct ValueCase {
  const char* formula;
  double value;  // compared exactly
};

// Rows worth tracing: unary minus binds tighter than "^" and "^" groups left, so "-2^2" is 4 and
// "2^3^2" is (2^3)^2 = 64; "div" and "mod" round operands with ties to even (7.5 to 8, 6.5 to 6),
// then divide toward zero with the remainder taking the dividend's sign, so "-7 mod 2" is -1;
// "$FFFFFFFF" keeps 32 bits as a signed value and reads -1.
const ValueCase kExactValues[] = {
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"10-2-3", 5},
    {"2*3/4", 1.5},
    {"(5 / 9) * (212 - 32)", 100},
    {"9 / 5 * 100 + 32", 212},
    {"\t1 +\t2 ", 3},
    {"2^3^2", 64},
    {"-2^2", 4},
    {"2^(-1)", 0.5},
    {"(-2)^3", -8},
    {"(-8)^3", -512},
    {"5^0", 1},
    {"(-3)^0", 1},
    {"2^(-2147483648)", 0},  // the exponent's magnitude needs 64 bits
    {"0.5^(-3)", 8},
    {"0^0.5", 0},
    {"-(-1)", 1},
    {"+5", 5},
    {"7 div 2", 3},
    {"-7 div 2", -3},
    {"7.5 div 2", 4},
    {"6.5 div 2", 3},  // 6.5 rounds to 6
    {"7 div -2", -3},
    {"7 mod -2", 1},
    {"-7 mod 2", -1},
    {"7 DIV 2", 3},
    {"round(2.5)", 2},
    {"round(3.5)", 4},
    {"round(-2.5)", -2},
    {"trunc(-2.7)", -2},
    {"trunc(7.9, 2)", 6},
    {"round(1234.5678, 0.01)", 1234.57},  // 123457 * 0.01
    {"frac(-2.75)", -0.75},
    {"frac(7, 2)", 1},
    {"min(3)", 3},
    {"min(3, 1, 2)", 1},
    {"max(1, 5, 2)", 5},
    {"max(-1, -5)", -1},
    {"abs(-2)", 2},
    {"sign(-3)", -1},
    {"sign(0)", 0},
    {"sign(0.1)", 1},
    {"sqr(-3)", 9},
    {"sqrt(16)", 4},
    {"exp(0)", 1},
    {"cos(0)", 1},
    {"Sin(0)", 0},
    {"tg(0)", 0},
    {"ch(0)", 1},
    {"sh(0)", 0},
    {"th(0)", 0},
    {"th(-400)", -1},
    {"arcch(1)", 0},
    {"arcsh(0)", 0},
    {"arcth(0)", 0},
    {"ln(1)", 0},
    {"log(2, 8)", 3},
    {"PI", std::numbers::pi},
    {"pi", 3.141592653589793},
    {"e", 2.718281828459045},
    {"2*e", 2 * std::numbers::e},
    {"arctg(1)*4", std::numbers::pi},
    {"atan(0, -1)", std::numbers::pi},
    {"arcctg(0)", std::numbers::pi / 2},
    {"2 e3", 2000},
    {"2 e 3", 2000},
    {"2e+ 3", 2000},
    {"2.5E-1", 0.25},
    {".5", 0.5},
    {"5.", 5},
    {"0.3", 0.30000000000000004},  // read as the number routines read it
    {"273.16", 273.16},
    {"1e-400", 0},                 // underflow rounds toward 0
    {"1e-200*1e-200", 0},
    {"$1F", 31},
    {"0x1F", 31},
    {"$ff", 255},
    {"$FFFFFFFF", -1},
    {"0x100000000", 0},
    {"$123456789", 0x23456789},  // only the last eight digits count
    {"%0", 0},
    {"% 1 + %2", 3},
    {"%1[2]", 102},
    {"%2[1.5]", 201.5},
    {"%1[1.5, 2.5]", 22},  // indices round ties to even
    {"%2(5)", 7},
    {"2^62 div 3", static_cast<double>(4611686018427387904LL / 3)},
    {"-(2^63) mod 10", -8},  // the most negative 64-bit integer
};

// Each row runs with arguments {1, 2}, which "% 1 + %2" needs to give 3; a failing row reports its
// formula and the whole outcome.
TEST(FormulaValues, EachFormulaGivesItsValue) {
  for (const auto& row : kExactValues) {
    FormulaOutcome o = Evaluate(row.formula, {1, 2});
    EXPECT_EQ(o.error, None) << row.formula << ": " << Describe(o);
    EXPECT_EQ(o.value, row.value) << row.formula;
  }
}

// Results of library functions: equal within four units in the last place.
const ValueCase kApproximateValues[] = {
    {"2^0.5", std::sqrt(2.0)},
    {"lg(1000)", 3},
    {"ln(e)", 1},
    {"arccos(0)", std::numbers::pi / 2},
    {"arcsin(0.5)", std::numbers::pi / 6},
    {"ch(1)", std::cosh(1.0)},
    {"sh(1)", std::sinh(1.0)},
    {"th(0.5)", std::tanh(0.5)},
    {"cth(1)", 1 / std::tanh(1.0)},
    {"arcch(2)", std::acosh(2.0)},
    {"arcsh(-1)", std::asinh(-1.0)},
    {"arcth(0.5)", std::atanh(0.5)},
    {"arccth(2)", std::log(3.0) / 2},
    {"ctg(1)", 1 / std::tan(1.0)},
    {"exp(1)", std::numbers::e},
};

TEST(FormulaValues, LibraryFunctionsAreAccurate) {
  for (const auto& row : kApproximateValues) {
    // No arguments are passed, since none of these formulas refers to one.
    FormulaOutcome o = Evaluate(row.formula);
    EXPECT_EQ(o.error, None) << row.formula << ": " << Describe(o);
    EXPECT_DOUBLE_EQ(o.value, row.value) << row.formula;
  }
}

// kDegreeFactor is passed as the angle factor; sin(90) is compared exactly, the inverse functions
// only within EXPECT_DOUBLE_EQ's tolerance.
TEST(FormulaValues, DegreesScaleTheTrigonometricFunctions) {
  EXPECT_EQ(Evaluate("sin(90)", {}, kDegreeFactor).value, 1);
  EXPECT_DOUBLE_EQ(Evaluate("arcsin(1)", {}, kDegreeFactor).value, 90);
  EXPECT_DOUBLE_EQ(Evaluate("atan(1, 1)", {}, kDegreeFactor).value, 45);
  EXPECT_DOUBLE_EQ(Evaluate("cos(60)", {}, kDegreeFactor).value, 0.5);
  // The hyperbolic functions ignore the factor.
  EXPECT_EQ(Evaluate("ch(0)", {}, kDegreeFactor).value, 1);
}

// The references a caller checks before evaluating (the command line's
// missing ARG) are those the evaluator's scan reads as "%n".
TEST(ArgumentReferences, AreTheScansPercentTokensWithTheirIntegers) {
  struct Case {
    const char* formula;
    std::vector<std::string> digits;
  };
  // The references come back as text, so "%99999999999" is returned whole though it exceeds any
  // 32-bit integer.
  const Case cases[] = {
      {"", {}},
      {"1 + 2", {}},
      {"%1 + %2", {"1", "2"}},
      {"%  12 * %0", {"12", "0"}},          // blanks after "%"
      {"%1[%2, %3] + %4(%5)", {"1", "2", "3", "4", "5"}},
      {"sqrt(%3)^%1", {"3", "1"}},
      {"%$1F + %0x1f", {}},                 // a hexadecimal number is no argument number
      {"%1.5", {}},                         // nor a fraction
      {"2 ? %7", {"7"}},                    // past a character that starts no token
      {"%1\x01 + %2", {"1"}},               // the terminator ends the formula
      {"%99999999999", {"99999999999"}},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE names the formula in any failure of the comparison below.
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(ArgumentReferences(c.formula), c.digits);
  }
}

TEST(FormulaValues, PercentZeroIsThePreviousResult) {
  FixedSource source;
  source.previous = 41;
  // "%0" reads PreviousResult, so 41 + 1 gives 42.
  FormulaOutcome o = Evaluate("%0 + 1", source);
  EXPECT_EQ(o.error, None);
  EXPECT_EQ(o.value, 42);
}

TEST(FormulaValues, SuccessReportsTheFormulaLength) {
  // On success the position is the length of the text before the terminator, trailing blank
  // included: "1 + 2 " gives 6.
  EXPECT_EQ(Evaluate("1 + 2 ").position, 6);
  // A code 1 inside the text ends the formula there.
  FormulaOutcome o = Evaluate(std::string_view("2*3\x01junk", 8));
  EXPECT_EQ(o.error, None);
  EXPECT_EQ(o.value, 6);
  EXPECT_EQ(o.position, 3);
}

// ---------------------------------------------------------------- errors

struct ErrorCase {
  const char* formula;
  FormulaErrorKind kind;
  // Where the evaluator stopped; for a computation error it lies just past the operand that
  // failed, as "1/0" at 3 and "sqrt(-1)" at 8 show.
  int position;
};

// Rows run with {1, 0}, so "%2" is zero and "%3" lies past the count. A sign straight after a
// binary operator is a syntax error at that sign ("2*-3" and "2^-1" at 2), while the bracketed
// forms in kExactValues are legal.
const ErrorCase kErrors[] = {
    {"", Syntax, 0},
    {"2+", Syntax, 2},
    {"(1", Syntax, 2},
    {"2*-3", Syntax, 2},
    {"2* -3", Syntax, 3},
    {"abc", Syntax, 3},
    {"1/0", Computation, 3},
    {"0/0", Computation, 3},
    {"sqrt(-1)", Computation, 8},
    {"sqrt(-1", Computation, 7},  // computed before ")" is required
    {"%1/%2", Computation, 5},    // %2 is 0
    {"2^-1", Syntax, 2},
    {"2--3", Syntax, 2},
    {"--1", Syntax, 1},
    {"2*+3", Syntax, 2},
    {"-+5", Syntax, 1},
    {"1\r\n+2", Syntax, 1},
    {"1,5", Syntax, 2},
    {"atan(1)", Syntax, 7},
    {"log(8)", Syntax, 6},
    {"sqrt(4, 5)", Syntax, 7},
    {"sqrt 4", Syntax, 6},
    {"2e", Syntax, 2},
    {"2 e", Syntax, 3},
    {"2e+", Syntax, 3},
    {".", Syntax, 1},
    {"0X1F", Syntax, 4},
    {"$", Syntax, 1},
    {"0x", Syntax, 2},
    {"$G", Syntax, 1},
    {"1e400", Computation, 5},
    {"1e308*10", Computation, 8},
    {"-1e308-1e308", Computation, 12},
    {"7 mod 0", Computation, 7},
    {"7 div 0.4", Computation, 9},  // 0.4 rounds to 0
    {"0^0", Computation, 3},
    {"0^(-2)", Computation, 6},
    {"(-8)^(1/3)", Computation, 10},
    {"0^(-0.5)", Computation, 8},
    {"2^(2^63)", Computation, 8},   // exponent outside 64 bits
    {"10^400", Computation, 6},
    {"round(2^70)", Computation, 11},
    {"trunc(1e19)", Computation, 11},
    {"round(1, 0)", Computation, 11},
    {"frac(1, 0)", Computation, 10},
    {"1e300 div 1", Computation, 11},
    {"th(400)", Computation, 7},
    {"ch(-800)", Computation, 8},
    {"sh(710)", Computation, 7},
    {"exp(710)", Computation, 8},
    {"arccos(2)", Computation, 9},
    {"arcsin(-1.5)", Computation, 12},
    {"arccos(1e200)", Computation, 13},  // x*x overflows
    {"arcch(0.5)", Computation, 10},
    {"ln(0)", Computation, 5},
    {"ln(-1)", Computation, 6},
    {"lg(0)", Computation, 5},
    {"log(1, 5)", Computation, 9},
    {"log(-2, 5)", Computation, 10},
    {"arcth(1)", Computation, 8},
    {"arcth(-1)", Computation, 9},
    {"arccth(1)", Computation, 9},
    {"cth(0)", Computation, 6},
    {"ctg(0)", Computation, 6},
    {"div", Syntax, 3},
    {"3 div", Syntax, 5},
    {"7 div --2", Syntax, 7},
    {"(", Syntax, 1},
    {")", Syntax, 1},
    {"2)", Syntax, 2},
    {"2 3", Syntax, 3},
    {"pi(", Syntax, 3},
    {"e(1)", Syntax, 2},
    {"max()", Syntax, 5},
    {"min(1,)", Syntax, 7},
    {"%", Syntax, 1},
    {"%x", Syntax, 2},
    {"%1.5", Syntax, 4},
    {"%1e2", Syntax, 4},
    {"%3", Syntax, 2},
    {"%2147483648", Syntax, 11},  // wraps negative: as unknown as n > N
    {"%4294967295", Syntax, 11},
    {"%0[1]", Syntax, 3},
    {"%1[5]", Computation, 5},  // the source refuses the index
    {"%1[0", Syntax, 4},
    {"%1[0, 1", Syntax, 7},
    {"%1(2", Syntax, 4},
    {"2 # 3", Syntax, 2},
    {"#", Syntax, 0},
    {"1 + 2 )", Syntax, 7},
    // 64-bit division overflows: computation errors, not traps.
    {"-9223372036854775808 div -1", Computation, 27},
    {"-2^63 div -1", Computation, 12},
    {"-2^63 mod -1", Computation, 12},
};

TEST(FormulaErrors, EachFailureHasItsKindAndPosition) {
  for (const auto& row : kErrors) {
    // Kind and position are both compared; Describe adds the value when either differs.
    FormulaOutcome o = Evaluate(row.formula, {1, 0});
    EXPECT_EQ(o.error, row.kind) << row.formula << ": " << Describe(o);
    EXPECT_EQ(o.position, row.position) << row.formula;
  }
}

TEST(FormulaErrors, CyrillicNamesAreNamesButUnknown) {
  // The "_cp" literal gives the text in the code page of Cp1251.h; the two Cyrillic letters scan
  // as one name, which is unknown, so the error comes after it at 2.
  FormulaOutcome o = Evaluate("пи"_cp);
  EXPECT_EQ(o.error, Syntax);
  EXPECT_EQ(o.position, 2);
  // "Ё" (0xA8) is no name character: the scan stops in front of it.
  o = Evaluate("Ё"_cp);
  EXPECT_EQ(o.error, Syntax);
  EXPECT_EQ(o.position, 0);
}

TEST(FormulaErrors, FormulasOfMaximumLengthAreRefusedAtPositionZero) {
  // Lengths run 1, 3, ..., 32765, so sum holds 16383 ones joined by "+".
  std::string sum = "1";
  while (sum.size() < 32765) sum += "+1";
  FormulaOutcome fits = Evaluate(sum + " ");  // 32 766 characters: the longest
  EXPECT_EQ(fits.error, None);
  EXPECT_EQ(fits.value, 16383);
  EXPECT_EQ(fits.position, 32766);

  FormulaOutcome refused = Evaluate(sum + "+1");  // 32 767 characters
  EXPECT_EQ(refused.error, Syntax);
  EXPECT_EQ(refused.position, 0);
  // A text far past the limit is refused even when it holds only blanks.
  EXPECT_EQ(Evaluate(std::string(100000, ' ')).error, Syntax);
}

TEST(FormulaErrors, DeepNestingIsASyntaxErrorNotACrash) {
  // kMaxFormulaNesting - 1 bracket levels still evaluate to the inner 7.
  std::string nested = std::string(kMaxFormulaNesting - 1, '(') + "7" +
                       std::string(kMaxFormulaNesting - 1, ')');
  EXPECT_EQ(Evaluate(nested).value, 7);

  // The brackets are never closed, yet the failure comes where the depth limit is passed, not at
  // the end of the text.
  FormulaOutcome o = Evaluate(std::string(30000, '('));
  EXPECT_EQ(o.error, Syntax);
  EXPECT_EQ(o.position, kMaxFormulaNesting + 1);  // where the limit is passed

  std::string signs;
  // Alternating signs and brackets also nest; only bounds are checked: past position 0 and within
  // the 30001-character text.
  for (int i = 0; i < 15000; ++i) signs += "-(";
  o = Evaluate(signs + "1");
  EXPECT_EQ(o.error, Syntax);
  EXPECT_GT(o.position, 0);
  EXPECT_LE(o.position, 30001);

  std::string calls;
  // 5000 nested function calls end in a syntax error too rather than a crash.
  for (int i = 0; i < 5000; ++i) calls += "sqrt(";
  EXPECT_EQ(Evaluate(calls + "1").error, Syntax);
}

// ---------------------------------------------------------------- precedence

struct EquivalentPair {
  const char* formula;
  const char* bracketed;
};

// Each pair fixes a grouping the evaluator must choose on its own, e.g. "-3 mod 2 + 1" as ((-3)
// mod 2) + 1 = -1 + 1 = 0.
const EquivalentPair kPrecedence[] = {
    {"1+2*3", "1+(2*3)"},
    {"2*3^2", "2*(3^2)"},
    {"-2^2", "(-2)^2"},
    {"2^3^2", "(2^3)^2"},
    {"8/4/2", "(8/4)/2"},
    {"10-4-3", "(10-4)-3"},
    {"-2*3", "(-2)*3"},
    {"7 div 2 * 3", "(7 div 2) * 3"},
    {"2 * 7 mod 4", "(2 * 7) mod 4"},
    {"1 + 7 mod 4", "1 + (7 mod 4)"},
    {"-3 mod 2 + 1", "((-3) mod 2) + 1"},
    {"2^3*2", "(2^3)*2"},
    {"100 / 10 div 3", "(100 / 10) div 3"},
    {"sqrt(16)^2", "(sqrt(16))^2"},
};

TEST(FormulaPrecedence, BracketsMakeNoDifference) {
  for (const auto& pair : kPrecedence) {
    FormulaOutcome plain = Evaluate(pair.formula);
    FormulaOutcome bracketed = Evaluate(pair.bracketed);
    // ASSERT stops the test at the first pair that fails to evaluate, so later pairs go unchecked.
    ASSERT_EQ(plain.error, None) << pair.formula;
    ASSERT_EQ(bracketed.error, None) << pair.bracketed;
    EXPECT_EQ(plain.value, bracketed.value) << pair.formula << " vs " << pair.bracketed;
  }
}

}  // namespace
}  // namespace kv::test
