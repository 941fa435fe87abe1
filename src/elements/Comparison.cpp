// The comparison rule of ElIfElse.
#include "elements/Comparison.h"

#include <algorithm>
#include <string_view>

namespace kv {

namespace {

// Applies `comparison` to the sign of a three-way comparison.
bool Decide(int order, uint8_t comparison) {
  switch (comparison) {
    case CompareEqual: return order == 0;
    case CompareLess: return order < 0;
    case CompareGreater: return order > 0;
    case CompareLessEqual: return order <= 0;
    case CompareGreaterEqual: return order >= 0;
    case CompareNotEqual: return order != 0;
    default: return false;
  }
}

template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The text up to its first zero byte.
std::string_view UpToZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

unsigned char UpperAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Ordering of texts that ignores the case of ASCII letters only.
int TextOrder(std::string_view left, std::string_view right) {
  left = UpToZero(left);
  right = UpToZero(right);
  const size_t common = std::min(left.size(), right.size());
  for (size_t i = 0; i < common; ++i) {
    const int order = Order(UpperAscii(left[i]), UpperAscii(right[i]));
    if (order != 0) return order;
  }
  return Order(left.size(), right.size());
}

// Equal and not equal compare the texts exactly; the others order them.
bool CompareTexts(const std::string& left, const std::string& right, uint8_t comparison) {
  if (comparison == CompareEqual) return left == right;
  if (comparison == CompareNotEqual) return left != right;
  return Decide(TextOrder(left, right), comparison);
}

// binary64 ordering; any comparison with a NaN is false but "not equal".
bool CompareReals(double left, double right, uint8_t comparison) {
  switch (comparison) {
    case CompareEqual: return left == right;
    case CompareLess: return left < right;
    case CompareGreater: return left > right;
    case CompareLessEqual: return left <= right;
    case CompareGreaterEqual: return left >= right;
    case CompareNotEqual: return left != right;
    default: return false;
  }
}

}  // namespace

bool Compare(const TData& left, const TData& right, uint8_t comparison) {
  switch (left.kind) {
    case NullKind: return right.kind == NullKind;
    case IntegerKind: return Decide(Order(left.integer, AsInteger(right)), comparison);
    case StringKind: return CompareTexts(left.text, AsText(right), comparison);
    case RealKind: return CompareReals(left.real, AsReal(right), comparison);
    default: return false;
  }
}

}  // namespace kv
