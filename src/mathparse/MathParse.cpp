// The formula evaluator: a scanner and one function per grammar rule, each
// computing its value as it reads.
//
//   formula    = expression END
//   expression = term { ("+" | "-") term }
//   term       = power { ("*" | "/" | "div" | "mod") power }
//   power      = signed { "^" signed }                  (left-associative)
//   signed     = [ "+" | "-" ] primary                  (-2^2 is 4)
//   primary    = "%" reference | "(" expression ")" | number | hex
//              | "pi" | "e" | call
//   reference  = integer [ "[" expression [ "," expression ] "]"
//                        | "(" expression ")" ]
//   call       = name "(" expression { "," expression } ")"
//
// A token is always read ahead, so the reported position of an error is the
// index of the first character not yet consumed: the scan index itself.
#include "mathparse/MathParse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "mathparse/RoundedMath.h"
#include "runtime/Core.h"

namespace kv {

namespace {

enum TokenKind : uint8_t {
  NoToken = 0,
  NameToken = 1,
  RealToken = 2,
  IntegerToken = 3,
  PunctuationToken = 4,
  OperatorToken = 5,
  EndToken = 6,
  HexToken = 7,
};

constexpr char kTerminator = '\x01';
constexpr double kLog2Of10 = 3.32192809488736234787031942948939017586;

enum class Builtin : uint8_t {
  Abs, Arccos, Arcch, Arcctg, Arccth, Arcsh, Arcsin, Arcth, Arctg, Atan,
  Ch, Cos, Ctg, Cth, E, Exp, Frac, Lg, Ln, Log, Max, Min, Pi, Round, Sh,
  Sign, Sin, Sqr, Sqrt, Tg, Th, Trunc,
};

struct BuiltinName {
  std::string_view name;
  Builtin id;
};

// Sorted by name: looked up by binary search.
constexpr BuiltinName kBuiltins[] = {
    {"abs", Builtin::Abs},       {"arcch", Builtin::Arcch},   {"arccos", Builtin::Arccos},
    {"arcctg", Builtin::Arcctg}, {"arccth", Builtin::Arccth}, {"arcsh", Builtin::Arcsh},
    {"arcsin", Builtin::Arcsin}, {"arctg", Builtin::Arctg},   {"arcth", Builtin::Arcth},
    {"atan", Builtin::Atan},     {"ch", Builtin::Ch},         {"cos", Builtin::Cos},
    {"ctg", Builtin::Ctg},       {"cth", Builtin::Cth},       {"e", Builtin::E},
    {"exp", Builtin::Exp},       {"frac", Builtin::Frac},     {"lg", Builtin::Lg},
    {"ln", Builtin::Ln},         {"log", Builtin::Log},       {"max", Builtin::Max},
    {"min", Builtin::Min},       {"pi", Builtin::Pi},         {"round", Builtin::Round},
    {"sh", Builtin::Sh},         {"sign", Builtin::Sign},     {"sin", Builtin::Sin},
    {"sqr", Builtin::Sqr},       {"sqrt", Builtin::Sqrt},     {"tg", Builtin::Tg},
    {"th", Builtin::Th},         {"trunc", Builtin::Trunc},
};
static_assert(std::is_sorted(std::begin(kBuiltins), std::end(kBuiltins),
                             [](const BuiltinName& a, const BuiltinName& b) {
                               return a.name < b.name;
                             }),
              "kBuiltins must stay sorted");

const Builtin* FindBuiltin(std::string_view name) {
  auto it = std::lower_bound(std::begin(kBuiltins), std::end(kBuiltins), name,
                             [](const BuiltinName& a, std::string_view b) { return a.name < b; });
  return it != std::end(kBuiltins) && it->name == name ? &it->id : nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsLetter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || u >= 0xC0;
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Thrown inside the evaluator only; EvaluateFormula turns it into a result.
struct Failure {
  FormulaErrorKind kind;
};

class Parser {
 public:
  Parser(const char* text, double angleFactor, ArgumentSource& source)
      : text_(text), angle_(angleFactor), source_(source) {}

  double Formula();
  int Index() const { return index_; }
  // The digits of every integer token right after a "%" token, reading the
  // whole text token by token; a character that starts no token is passed
  // over.
  std::vector<std::string> References();

 private:
  void NextToken();
  void ScanNumber();
  void ScanName();
  void SkipBlanks() {
    while (IsBlank(text_[index_])) ++index_;
  }

  double Expression();
  double Term();
  double Power();
  double Signed();
  double Primary();
  double Reference();
  double IndexedReference(int32_t n);
  double Call(Builtin id);
  double NumberValue();

  bool IsPunctuation(char c) const { return kind_ == PunctuationToken && token_[0] == c; }
  bool IsOperator(char c) const { return kind_ == OperatorToken && token_[0] == c; }
  bool IsName(std::string_view name) const { return kind_ == NameToken && token_ == name; }
  void Expect(char c) {
    if (!IsPunctuation(c)) Fail(FormulaErrorKind::Syntax);
  }
  [[noreturn]] void Fail(FormulaErrorKind kind) { throw Failure{kind}; }
  double Take(ArgumentRead read) {
    if (read.error != FormulaErrorKind::None) Fail(read.error);
    return read.value;
  }

  // Numeric steps: each fails as a computation error where IEEE arithmetic
  // would raise overflow, division by zero or invalid operation.
  double Check(double value) {
    if (!std::isfinite(value)) Fail(FormulaErrorKind::Computation);
    return value;
  }
  double Divide(double a, double b) {
    if (b == 0) Fail(FormulaErrorKind::Computation);
    return Check(a / b);
  }
  int64_t RoundToWide(double value);
  int64_t TruncateToWide(double value);
  double Raise(double base, double exponent);
  double IntegerPower(double base, uint64_t exponent);
  double IntegerDivision(double a, double b, bool remainder);
  double Ln(double x) { return Divide(Check(rounded::Log2(x)), std::numbers::log2e); }
  double Exp(double x) { return Check(rounded::Exp(x)); }
  double Unary(Builtin id, double x);
  double Stepped(Builtin id, double x, double step);

  const char* text_;
  int index_ = 0;  // 0-based index of the first character not consumed
  std::string token_;
  TokenKind kind_ = NoToken;
  int depth_ = 0;  // nesting of expressions
  double angle_;
  ArgumentSource& source_;
};

// ---------------------------------------------------------------- scanner

void Parser::NextToken() {
  token_.clear();
  kind_ = NoToken;
  SkipBlanks();
  char c = text_[index_];
  switch (c) {
    case kTerminator:
      kind_ = EndToken;
      return;
    case '%': case '(': case ')': case ',': case '[': case ']':
      token_ = c;
      kind_ = PunctuationToken;
      ++index_;
      return;
    case '+': case '-': case '*': case '/': case '^':
      // An operator followed by a sign is no token: "2*-3" is an error.
      ++index_;
      SkipBlanks();
      if (text_[index_] == '+' || text_[index_] == '-') return;
      token_ = c;
      kind_ = OperatorToken;
      return;
    case '$': case '.':
      return ScanNumber();
    default:
      if (IsDigit(c)) return ScanNumber();
      if (IsLetter(c)) return ScanName();
      return;  // no token; the scan does not move
  }
}

// Hexadecimal ("$1F", "0x1f") or decimal with an optional exponent, which
// may have blanks around its letter and after its sign ("2 e 3").
void Parser::ScanNumber() {
  char c = text_[index_];
  if (c == '$' || (c == '0' && text_[index_ + 1] == 'x')) {
    index_ += c == '$' ? 1 : 2;
    while (IsHexDigit(text_[index_])) token_ += text_[index_++];
    if (!token_.empty()) kind_ = HexToken;
    return;
  }
  while (IsDigit(text_[index_])) token_ += text_[index_++];
  kind_ = IntegerToken;
  if (text_[index_] == '.') {
    token_ += text_[index_++];
    while (IsDigit(text_[index_])) token_ += text_[index_++];
    if (token_.size() == 1) {  // "." alone
      kind_ = NoToken;
      return;
    }
    kind_ = RealToken;
  }
  SkipBlanks();
  if (text_[index_] != 'e' && text_[index_] != 'E') return;
  token_ += text_[index_++];
  SkipBlanks();
  if (text_[index_] == '+' || text_[index_] == '-') {
    token_ += text_[index_++];
    SkipBlanks();
  }
  if (!IsDigit(text_[index_])) {
    kind_ = NoToken;
    return;
  }
  while (IsDigit(text_[index_])) token_ += text_[index_++];
  kind_ = RealToken;
}

void Parser::ScanName() {
  for (char c = text_[index_]; IsLetter(c) || IsDigit(c); c = text_[++index_])
    token_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
  kind_ = NameToken;
}

// ---------------------------------------------------------------- grammar

// formula = expression END
double Parser::Formula() {
  NextToken();
  double value = Expression();
  if (kind_ != EndToken) Fail(FormulaErrorKind::Syntax);
  return value;
}

// expression = term { ("+" | "-") term }
double Parser::Expression() {
  if (++depth_ > kMaxFormulaNesting) Fail(FormulaErrorKind::Syntax);
  double value = Term();
  for (;;) {
    if (IsOperator('+')) {
      NextToken();
      value = Check(value + Term());
    } else if (IsOperator('-')) {
      NextToken();
      value = Check(value - Term());
    } else {
      --depth_;
      return value;
    }
  }
}

// term = power { ("*" | "/" | "div" | "mod") power }
double Parser::Term() {
  double value = Power();
  for (;;) {
    if (IsOperator('*')) {
      NextToken();
      value = Check(value * Power());
    } else if (IsOperator('/')) {
      NextToken();
      double divisor = Power();
      value = Divide(value, divisor);
    } else if (IsName("div") || IsName("mod")) {
      bool remainder = token_ == "mod";
      NextToken();
      double divisor = Power();
      value = IntegerDivision(value, divisor, remainder);
    } else {
      return value;
    }
  }
}

// power = signed { "^" signed }
double Parser::Power() {
  double value = Signed();
  while (IsOperator('^')) {
    NextToken();
    double exponent = Signed();
    value = Raise(value, exponent);
  }
  return value;
}

// signed = [ "+" | "-" ] primary
double Parser::Signed() {
  if (IsOperator('-')) {
    NextToken();
    return -Primary();
  }
  if (IsOperator('+')) NextToken();
  return Primary();
}

// primary = "%" reference | "(" expression ")" | number | hex | name | call
double Parser::Primary() {
  switch (kind_) {
    case PunctuationToken:
      if (token_[0] == '%') return Reference();
      if (token_[0] == '(') {
        NextToken();
        double value = Expression();
        Expect(')');
        NextToken();
        return value;
      }
      break;
    case IntegerToken:
    case RealToken: {
      double value = NumberValue();
      NextToken();
      return value;
    }
    case HexToken: {
      uint32_t bits = 0;  // only the last eight digits count
      for (char c : token_) bits = (bits << 4) | static_cast<uint32_t>(HexValue(c));
      NextToken();
      return static_cast<int32_t>(bits);
    }
    case NameToken:
      if (const Builtin* id = FindBuiltin(token_)) {
        if (*id == Builtin::Pi || *id == Builtin::E) {
          NextToken();
          return *id == Builtin::Pi ? std::numbers::pi : std::numbers::e;
        }
        return Call(*id);
      }
      break;
    default:
      break;
  }
  Fail(FormulaErrorKind::Syntax);
}

double Parser::NumberValue() {
  double value = TextToReal(token_);
  if (std::isinf(value)) Fail(FormulaErrorKind::Computation);  // "1e400"
  return value;
}

// reference = integer [ "[" expression [ "," expression ] "]" | "(" expression ")" ]
double Parser::Reference() {
  NextToken();
  if (kind_ != IntegerToken) Fail(FormulaErrorKind::Syntax);
  int32_t n = TextToInt(token_);
  if (n == 0) {
    NextToken();
    return source_.PreviousResult();
  }
  // A number that wraps negative ("%2147483648") is as unknown as n > N.
  if (n < 0 || n > source_.ArgumentCount()) Fail(FormulaErrorKind::Syntax);
  NextToken();
  if (IsPunctuation('[')) return IndexedReference(n);
  if (!IsPunctuation('(')) return Take(source_.PlainArgument(n));
  NextToken();
  double x = Expression();
  Expect(')');
  double value = Take(source_.FunctionValue(n, x));
  NextToken();
  return value;
}

// "%n[i]" reads an array item, "%n[i, j]" a matrix item.
double Parser::IndexedReference(int32_t n) {
  NextToken();
  double i = Expression();
  double value;
  if (IsPunctuation(',')) {
    NextToken();
    double j = Expression();
    Expect(']');
    auto x = static_cast<int32_t>(static_cast<uint64_t>(RoundToWide(i)));
    auto y = static_cast<int32_t>(static_cast<uint64_t>(RoundToWide(j)));
    value = Take(source_.MatrixItem(n, x, y));
  } else {
    Expect(']');
    value = Take(source_.ArrayItem(n, i));
  }
  NextToken();
  return value;
}

// call = name "(" expression { "," expression } ")"
// The value is computed before the closing bracket is required, so
// "sqrt(-1" is a computation error.
double Parser::Call(Builtin id) {
  NextToken();
  Expect('(');
  NextToken();
  double x = Expression();
  double value;
  switch (id) {
    case Builtin::Atan:
    case Builtin::Log: {
      Expect(',');
      NextToken();
      double y = Expression();
      value = id == Builtin::Atan ? Divide(Check(rounded::Atan2(x, y)), angle_)
                                  : Divide(Check(rounded::Log2(y)), Check(rounded::Log2(x)));
      break;
    }
    case Builtin::Round:
    case Builtin::Frac:
    case Builtin::Trunc: {
      double step = 1.0;
      if (IsPunctuation(',')) {
        NextToken();
        step = Expression();
      }
      value = Stepped(id, x, step);
      break;
    }
    case Builtin::Min:
    case Builtin::Max:
      value = x;
      while (IsPunctuation(',')) {
        NextToken();
        double y = Expression();
        if (id == Builtin::Min ? value > y : !(value >= y)) value = y;
      }
      value = Check(value);
      break;
    default:
      value = Unary(id, x);
      break;
  }
  Expect(')');
  NextToken();
  return value;
}

// ---------------------------------------------------------------- arithmetic

int64_t Parser::RoundToWide(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63)) Fail(FormulaErrorKind::Computation);
  return static_cast<int64_t>(std::nearbyint(value));  // ties to even
}

int64_t Parser::TruncateToWide(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63)) Fail(FormulaErrorKind::Computation);
  return static_cast<int64_t>(value);
}

// An exponent that is a 32-bit integer goes by repeated squaring (negative
// ones through the reciprocal, so 0^0 divides by zero); any other goes
// through e^(b ln a).
double Parser::Raise(double base, double exponent) {
  auto m = static_cast<int32_t>(static_cast<uint64_t>(RoundToWide(exponent)));
  if (m == exponent) {
    if (m > 0) return IntegerPower(base, static_cast<uint64_t>(m));
    // -m in 64 bits: the magnitude of -2147483648 does not fit 32.
    return IntegerPower(Divide(1.0, base), static_cast<uint64_t>(-static_cast<int64_t>(m)));
  }
  if (base == 0 && exponent > 0) return 0.0;
  return Exp(Check(exponent * Check(rounded::Log(base))));
}

double Parser::IntegerPower(double base, uint64_t exponent) {
  double result = 1.0;
  while (exponent != 0) {
    if (exponent & 1) result = Check(result * base);
    exponent >>= 1;
    if (exponent != 0) base = Check(base * base);  // only squares still needed
  }
  return result;
}

double Parser::IntegerDivision(double a, double b, bool remainder) {
  int64_t x = RoundToWide(a);
  int64_t y = RoundToWide(b);
  if (y == 0) Fail(FormulaErrorKind::Computation);
  if (x == INT64_MIN && y == -1) Fail(FormulaErrorKind::Computation);  // traps
  return static_cast<double>(remainder ? x % y : x / y);
}

// The one-argument functions; k is the angle factor.
double Parser::Unary(Builtin id, double x) {
  switch (id) {
    case Builtin::Cos: return Check(rounded::Cos(Check(x * angle_)));
    case Builtin::Sin: return Check(rounded::Sin(Check(x * angle_)));
    case Builtin::Tg: return Check(rounded::Tan(Check(x * angle_)));
    case Builtin::Ctg: return Divide(1.0, Check(rounded::Tan(Check(x * angle_))));
    case Builtin::Arccos:
      return Divide(Check(rounded::Atan2(Check(std::sqrt(Check(1.0 - Check(x * x)))), x)), angle_);
    case Builtin::Arcsin:
      return Divide(Check(rounded::Atan2(x, Check(std::sqrt(Check(1.0 - Check(x * x)))))), angle_);
    case Builtin::Arctg: return Divide(Check(rounded::Atan2(x, 1.0)), angle_);
    case Builtin::Arcctg: return Divide(Check(rounded::Atan2(1.0, x)), angle_);
    case Builtin::Ch:
    case Builtin::Sh: {
      double e = Exp(x);
      double inverse = Divide(1.0, e);
      return Check((id == Builtin::Ch ? e + inverse : e - inverse) / 2);
    }
    case Builtin::Th:
    case Builtin::Cth: {
      double e = Exp(Check(2 * x));
      double minus = Check(e - 1), plus = Check(e + 1);
      return id == Builtin::Th ? Divide(minus, plus) : Divide(plus, minus);
    }
    case Builtin::Arcch: return Ln(Check(x + Check(std::sqrt(Check(Check(x * x) - 1)))));
    case Builtin::Arcsh: return Ln(Check(x + Check(std::sqrt(Check(Check(x * x) + 1)))));
    case Builtin::Arcth: return Ln(Divide(Check(1 + x), Check(1 - x))) / 2;
    case Builtin::Arccth: return Ln(Divide(Check(x + 1), Check(x - 1))) / 2;
    case Builtin::Lg: return Divide(Check(rounded::Log2(x)), kLog2Of10);
    case Builtin::Ln: return Ln(x);
    case Builtin::Exp: return Exp(x);
    case Builtin::Sqr: return Check(x * x);
    case Builtin::Sqrt: return Check(std::sqrt(x));
    case Builtin::Abs: return Check(x >= 0 ? x : -x);
    case Builtin::Sign: return Check(x < 0 ? -1.0 : x > 0 ? 1.0 : x);
    default: Fail(FormulaErrorKind::Syntax);  // not a one-argument function
  }
}

// round, trunc and frac to a multiple of `step` (1 when omitted).
double Parser::Stepped(Builtin id, double x, double step) {
  double q = Divide(x, step);
  switch (id) {
    case Builtin::Round: return Check(static_cast<double>(RoundToWide(q)) * step);
    case Builtin::Trunc: return Check(static_cast<double>(TruncateToWide(q)) * step);
    default: return Check(Check(q - std::trunc(q)) * step);  // frac keeps the sign
  }
}

}  // namespace

std::vector<std::string> Parser::References() {
  std::vector<std::string> found;
  bool afterPercent = false;
  for (;;) {
    const int before = index_;
    NextToken();
    if (kind_ == EndToken) return found;
    if (kind_ == NoToken && index_ == before) ++index_;
    if (afterPercent && kind_ == IntegerToken) found.push_back(token_);
    afterPercent = IsPunctuation('%');
  }
}

std::vector<std::string> ArgumentReferences(std::string_view text) {
  // Asked for nothing: the scan reads no argument.
  NoArguments none;
  std::string terminated(text);
  terminated += kTerminator;
  Parser parser(terminated.c_str(), 1.0, none);
  return parser.References();
}

FormulaOutcome EvaluateFormula(std::string_view text, double angleFactor,
                               ArgumentSource& source) {
  FormulaOutcome outcome;
  const char* end = static_cast<const char*>(std::memchr(text.data(), kTerminator, text.size()));
  if (end == nullptr || end - text.data() >= kMaxFormulaLength) {
    outcome.error = FormulaErrorKind::Syntax;  // refused before scanning
    return outcome;
  }
  Parser parser(text.data(), angleFactor, source);
  try {
    outcome.value = parser.Formula();
  } catch (const Failure& failure) {
    outcome.error = failure.kind;
  } catch (...) {  // a failure inside an argument read
    outcome.error = FormulaErrorKind::Computation;
  }
  outcome.position = static_cast<int16_t>(parser.Index());
  return outcome;
}

}  // namespace kv
