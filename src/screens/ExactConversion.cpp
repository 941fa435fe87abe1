// Exact rationals of unbounded size, just enough of them for the
// conversions: a typed double and the definitions' decimals in, one
// rounding to a double out.
#include "screens/ExactConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace kv {

namespace {

// An unsigned integer of any size: 32-bit limbs, the least significant
// first, no leading zero limbs (zero has none).
class Natural {
 public:
  Natural() = default;
  explicit Natural(uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
  }

  bool IsZero() const { return limbs_.empty(); }
  int Bits() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }
  bool Bit(int k) const {
    const size_t limb = static_cast<size_t>(k) / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (k % 32)) & 1) != 0;
  }
  uint64_t Low64() const {
    uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= static_cast<uint64_t>(limbs_[1]) << 32;
    return low;
  }

  // this = this × factor + addend, for small numbers.
  void MulAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      const uint64_t t = static_cast<uint64_t>(limb) * factor + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
  }

  friend Natural operator*(const Natural& a, const Natural& b) {
    Natural product;
    if (a.IsZero() || b.IsZero()) return product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (size_t i = 0; i < a.limbs_.size(); ++i) {
      uint64_t carry = 0;
      for (size_t j = 0; j < b.limbs_.size(); ++j) {
        const uint64_t t = static_cast<uint64_t>(a.limbs_[i]) * b.limbs_[j] +
                           product.limbs_[i + j] + carry;
        product.limbs_[i + j] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      product.limbs_[i + b.limbs_.size()] = static_cast<uint32_t>(carry);
    }
    product.Trim();
    return product;
  }

  friend Natural operator+(const Natural& a, const Natural& b) {
    Natural sum;
    const size_t n = std::max(a.limbs_.size(), b.limbs_.size());
    sum.limbs_.resize(n + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint64_t t = static_cast<uint64_t>(a.Limb(i)) + b.Limb(i) + carry;
      sum.limbs_[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    sum.limbs_[n] = static_cast<uint32_t>(carry);
    sum.Trim();
    return sum;
  }

  // a - b, for a >= b.
  friend Natural operator-(const Natural& a, const Natural& b) {
    Natural difference = a;
    int64_t borrow = 0;
    for (size_t i = 0; i < difference.limbs_.size(); ++i) {
      int64_t t = static_cast<int64_t>(difference.limbs_[i]) - b.Limb(i) - borrow;
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += int64_t{1} << 32;
      difference.limbs_[i] = static_cast<uint32_t>(t);
    }
    difference.Trim();
    return difference;
  }

  Natural Shifted(int bits) const {
    if (IsZero() || bits == 0) return *this;
    Natural shifted;
    shifted.limbs_.assign(static_cast<size_t>(bits / 32), 0);
    uint32_t carry = 0;
    const int within = bits % 32;
    for (uint32_t limb : limbs_) {
      shifted.limbs_.push_back(within == 0 ? limb : (limb << within) | carry);
      carry = within == 0 ? 0 : limb >> (32 - within);
    }
    if (carry != 0) shifted.limbs_.push_back(carry);
    return shifted;
  }

  friend int Compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

  // The quotient of a / b, which must fit 64 bits, and whether a remainder
  // is left: long division a bit at a time, in place.
  friend uint64_t Divide(const Natural& a, const Natural& b, bool& inexact) {
    uint64_t quotient = 0;
    Natural rest;
    rest.limbs_.reserve(b.limbs_.size() + 1);
    for (int k = a.Bits() - 1; k >= 0; --k) {
      rest.ShiftInBit(a.Bit(k));
      quotient <<= 1;
      if (Compare(rest, b) >= 0) {
        rest.SubtractInPlace(b);
        quotient |= 1;
      }
    }
    inexact = !rest.IsZero();
    return quotient;
  }

 private:
  uint32_t Limb(size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  // this = this × 2 + bit.
  void ShiftInBit(bool bit) {
    uint32_t carry = bit ? 1 : 0;
    for (uint32_t& limb : limbs_) {
      const uint32_t top = limb >> 31;
      limb = (limb << 1) | carry;
      carry = top;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  // this -= b, for this >= b.
  void SubtractInPlace(const Natural& b) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t t = static_cast<int64_t>(limbs_[i]) - b.Limb(i) - borrow;
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += int64_t{1} << 32;
      limbs_[i] = static_cast<uint32_t>(t);
    }
    Trim();
  }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<uint32_t> limbs_;
};

// A signed exact rational, its denominator positive.
struct Rational {
  bool negative = false;
  Natural numerator;
  Natural denominator{1};
};

// A decimal text of the catalog: an optional "-", digits, at most one point.
Rational FromDecimal(std::string_view text) {
  Rational r;
  if (!text.empty() && text.front() == '-') {
    r.negative = true;
    text.remove_prefix(1);
  }
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    r.numerator.MulAdd(10, static_cast<uint32_t>(c - '0'));
    if (point) r.denominator.MulAdd(10, 0);
  }
  return r;
}

// A finite double, exactly.
Rational FromDouble(double x) {
  Rational r;
  r.negative = std::signbit(x);
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  r.numerator = Natural(mantissa);
  if (exponent >= 0) r.numerator = r.numerator.Shifted(exponent);
  else r.denominator = Natural(1).Shifted(-exponent);
  return r;
}

Rational operator*(const Rational& a, const Rational& b) {
  return {a.negative != b.negative, a.numerator * b.numerator, a.denominator * b.denominator};
}

Rational operator/(const Rational& a, const Rational& b) {
  return {a.negative != b.negative, a.numerator * b.denominator, a.denominator * b.numerator};
}

Rational operator+(const Rational& a, const Rational& b) {
  const Natural left = a.numerator * b.denominator;
  const Natural right = b.numerator * a.denominator;
  Rational sum;
  sum.denominator = a.denominator * b.denominator;
  if (a.negative == b.negative) {
    sum.negative = a.negative;
    sum.numerator = left + right;
  } else if (Compare(left, right) >= 0) {
    sum.negative = a.negative;
    sum.numerator = left - right;
  } else {
    sum.negative = b.negative;
    sum.numerator = right - left;
  }
  return sum;
}

Rational operator-(const Rational& a, Rational b) {
  b.negative = !b.negative;
  return a + b;
}

// The nearest double, ties to even: 54 bits of the quotient and whether
// anything is left decide the rounding.
double Nearest(const Rational& r) {
  if (r.numerator.IsZero()) return r.negative ? -0.0 : 0.0;
  // value = q × 2^-shift with 2^53 <= q < 2^54
  int shift = 54 - (r.numerator.Bits() - r.denominator.Bits());
  uint64_t q = 0;
  bool inexact = false;
  for (;;) {
    const Natural top = shift >= 0 ? r.numerator.Shifted(shift) : r.numerator;
    const Natural bottom = shift >= 0 ? r.denominator : r.denominator.Shifted(-shift);
    if (Compare(top, bottom.Shifted(54)) >= 0) {
      --shift;
      continue;
    }
    q = Divide(top, bottom, inexact);
    if (q < (uint64_t{1} << 53)) {
      ++shift;
      continue;
    }
    break;
  }
  uint64_t mantissa = q >> 1;
  const bool half = (q & 1) != 0;
  if (half && (inexact || (mantissa & 1) != 0)) ++mantissa;
  // Below the normal range ldexp rounds once more; no definition comes near.
  const double magnitude = std::ldexp(static_cast<double>(mantissa), 1 - shift);
  return r.negative ? -magnitude : magnitude;
}

// One reading of `unit` in the base unit: (x - offset) × value / per.
Rational ToBase(const CatalogUnit& unit, const Rational& x) {
  Rational reading = x;
  if (!unit.exact.offset.empty()) reading = reading - FromDecimal(unit.exact.offset);
  return reading * FromDecimal(unit.exact.value) / FromDecimal(unit.exact.per);
}

// A reading in the base unit as a reading of `unit`: base × per / value + offset.
Rational FromBase(const CatalogUnit& unit, const Rational& base) {
  Rational reading = base * FromDecimal(unit.exact.per) / FromDecimal(unit.exact.value);
  if (!unit.exact.offset.empty()) reading = reading + FromDecimal(unit.exact.offset);
  return reading;
}

}  // namespace

double ConvertExactly(const CatalogUnit& from, const CatalogUnit& to, double x) {
  if (!std::isfinite(x)) return x;
  return Nearest(FromBase(to, ToBase(from, FromDouble(x))));
}

bool BelowLowest(const CatalogQuantity& quantity, const CatalogUnit& unit, double x) {
  if (quantity.lowest.empty() || !std::isfinite(x)) return false;
  // Against the double nearest the lowest reading in `unit`, as a typed
  // -459.67 °F is read, so that absolute zero typed is not below itself.
  return x < Nearest(FromBase(unit, FromDecimal(quantity.lowest)));
}

}  // namespace kv
