// SoftExtended: the x87 extended format with integer arithmetic. Each
// operation forms its exact result (or enough of it, with a sticky bit for
// the rest) as a 128-bit significand and an exponent, then rounds once.
// NaN results are the x87's: an invalid operation gives the negative quiet
// NaN "indefinite", a NaN operand comes back quieted.
#include "runtime/Extended.h"

namespace kv {

namespace {

using u128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;
constexpr uint64_t kTopBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;
// The exponent of the last significand bit of the smallest subnormal.
constexpr int32_t kMinQuantum = 1 - kBias - 63;
constexpr int32_t kDoubleMinQuantum = -1074;

// A finite number as sig × 2^exp; sig has its top bit set unless it is 0.
struct Unpacked {
  bool negative;
  int32_t exp;
  uint64_t sig;
};

enum class Class { Zero, Finite, Infinite, NaN };

Class Classify(ExtendedBits b) {
  const int field = b.signExponent & kMaxField;
  if (field == kMaxField) return (b.significand << 1) == 0 ? Class::Infinite : Class::NaN;
  if (b.significand == 0) return Class::Zero;
  return Class::Finite;
}

bool Negative(ExtendedBits b) { return (b.signExponent & 0x8000u) != 0; }

Unpacked Unpack(ExtendedBits b) {
  const int field = b.signExponent & kMaxField;
  Unpacked u{Negative(b), (field == 0 ? 1 : field) - kBias - 63, b.significand};
  const int shift = __builtin_clzll(u.sig);  // subnormals: normalise
  u.sig <<= shift;
  u.exp -= shift;
  return u;
}

int LeadingZeros(u128 x) {
  const uint64_t high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<uint64_t>(x));
}

// sig × 2^exp (plus something below its last bit when `sticky`), rounded to
// `digits` bits whose last bit's exponent is at least `minQuantum`, ties to
// even. The result is sig × 2^quantum with sig < 2^digits; sig is 0 when
// the value rounds to zero.
struct Rounded {
  uint64_t sig;
  int32_t quantum;
};

Rounded Round(u128 sig, int32_t exp, bool sticky, int digits, int32_t minQuantum) {
  const int top = 127 - LeadingZeros(sig);
  int32_t quantum = exp + top - (digits - 1);
  if (quantum < minQuantum) quantum = minQuantum;
  const int32_t shift = quantum - exp;
  if (shift <= 0) return {static_cast<uint64_t>(sig << -shift), quantum};
  uint64_t kept;
  bool up;
  if (shift > 128) {  // below half of the last place
    kept = 0;
    up = false;
  } else {
    const u128 lost = shift == 128 ? sig : sig & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    kept = shift == 128 ? 0 : static_cast<uint64_t>(sig >> shift);
    up = lost > half || (lost == half && (sticky || (kept & 1) != 0));
  }
  if (up) {
    ++kept;  // may carry into a new top bit
    if (digits == 64 ? kept == 0 : kept == uint64_t{1} << digits) {
      kept = uint64_t{1} << (digits - 1);
      ++quantum;
    }
  }
  return {kept, quantum};
}

ExtendedBits Infinity(bool negative) {
  return {static_cast<uint16_t>((negative ? 0x8000u : 0u) | kMaxField), kTopBit};
}

ExtendedBits Zero(bool negative) { return {static_cast<uint16_t>(negative ? 0x8000u : 0u), 0}; }

ExtendedBits Indefinite() { return {0xFFFF, kTopBit | kQuietBit}; }

// The x87's choice among NaN operands: the one with the larger significand,
// quieted.
ExtendedBits PropagateNaN(ExtendedBits a, ExtendedBits b) {
  const bool aNaN = Classify(a) == Class::NaN;
  const bool bNaN = Classify(b) == Class::NaN;
  ExtendedBits pick = aNaN && bNaN ? ((a.significand | kQuietBit) >= (b.significand | kQuietBit) ? a : b)
                      : aNaN       ? a
                                   : b;
  pick.significand |= kQuietBit;
  return pick;
}

ExtendedBits Pack(bool negative, u128 sig, int32_t exp, bool sticky) {
  if (sig == 0) return Zero(negative);
  const Rounded r = Round(sig, exp, sticky, 64, kMinQuantum);
  if (r.sig == 0) return Zero(negative);
  const uint16_t sign = negative ? 0x8000u : 0u;
  if ((r.sig & kTopBit) == 0) return {sign, r.sig};  // subnormal
  const int32_t field = r.quantum + 63 + kBias;
  if (field >= kMaxField) return Infinity(negative);
  return {static_cast<uint16_t>(sign | field), r.sig};
}

ExtendedBits Add(ExtendedBits a, ExtendedBits b) {
  const Class ca = Classify(a);
  const Class cb = Classify(b);
  if (ca == Class::NaN || cb == Class::NaN) return PropagateNaN(a, b);
  if (ca == Class::Infinite) return cb == Class::Infinite && Negative(a) != Negative(b) ? Indefinite() : a;
  if (cb == Class::Infinite) return b;
  if (ca == Class::Zero) return cb == Class::Zero ? Zero(Negative(a) && Negative(b)) : b;
  if (cb == Class::Zero) return a;

  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
    const Unpacked t = x;
    x = y;
    y = t;
  }
  // Both significands with 62 bits below them, the smaller shifted into
  // line; bits shifted out are kept as one sticky bit at the bottom, far
  // below the rounding place.
  const u128 big = u128{x.sig} << 62;
  u128 small = u128{y.sig} << 62;
  const int32_t distance = x.exp - y.exp;
  if (distance >= 127) {
    small = 1;
  } else if (distance > 0) {
    const bool lost = (small & ((u128{1} << distance) - 1)) != 0;
    small >>= distance;
    if (lost) small |= 1;
  }
  if (x.negative == y.negative) return Pack(x.negative, big + small, x.exp - 62, false);
  const u128 difference = big - small;
  return difference == 0 ? Zero(false) : Pack(x.negative, difference, x.exp - 62, false);
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  uint64_t d;
  std::memcpy(&d, &value, sizeof d);
  const uint16_t sign = (d >> 63) != 0 ? 0x8000u : 0u;
  const int field = static_cast<int>((d >> 52) & 0x7FF);
  const uint64_t fraction = d & ((uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {  // infinities; NaN comes quieted, as from the x87 load
    bits_ = {static_cast<uint16_t>(sign | kMaxField),
             kTopBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0)};
  } else if (field == 0) {
    if (fraction == 0) {
      bits_ = {sign, 0};
    } else {  // a double subnormal is a normal extended number
      const int shift = __builtin_clzll(fraction);
      bits_ = {static_cast<uint16_t>(sign | (-1074 + 63 - shift + kBias)), fraction << shift};
    }
  } else {
    bits_ = {static_cast<uint16_t>(sign | (field - 1023 + kBias)), kTopBit | (fraction << 11)};
  }
}

SoftExtended::operator double() const {
  const uint64_t sign = Negative(bits_) ? kTopBit : 0;
  uint64_t d;
  switch (Classify(bits_)) {
    case Class::Zero: d = sign; break;
    case Class::Infinite: d = sign | (uint64_t{0x7FF} << 52); break;
    case Class::NaN:
      d = sign | (uint64_t{0x7FF} << 52) | (uint64_t{1} << 51) | ((bits_.significand << 1) >> 12);
      break;
    case Class::Finite: {
      const Unpacked u = Unpack(bits_);
      const Rounded r = Round(u.sig, u.exp, false, 53, kDoubleMinQuantum);
      if ((r.sig >> 52) == 0) {  // subnormal or zero
        d = sign | r.sig;
      } else {
        const int32_t field = r.quantum + 52 + 1023;
        d = field >= 0x7FF ? sign | (uint64_t{0x7FF} << 52)
                           : sign | (static_cast<uint64_t>(field) << 52) | (r.sig & ((uint64_t{1} << 52) - 1));
      }
      break;
    }
  }
  double value;
  std::memcpy(&value, &d, sizeof value);
  return value;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return SoftExtended(Add(a.bits_, b.bits_)); }

SoftExtended operator-(SoftExtended a, SoftExtended b) { return SoftExtended(Add(a.bits_, (-b).bits_)); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const Class ca = Classify(a.bits_);
  const Class cb = Classify(b.bits_);
  const bool negative = Negative(a.bits_) != Negative(b.bits_);
  if (ca == Class::NaN || cb == Class::NaN) return SoftExtended(PropagateNaN(a.bits_, b.bits_));
  if (ca == Class::Infinite || cb == Class::Infinite)
    return SoftExtended(ca == Class::Zero || cb == Class::Zero ? Indefinite() : Infinity(negative));
  if (ca == Class::Zero || cb == Class::Zero) return SoftExtended(Zero(negative));
  const Unpacked x = Unpack(a.bits_);
  const Unpacked y = Unpack(b.bits_);
  return SoftExtended(Pack(negative, u128{x.sig} * y.sig, x.exp + y.exp, false));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const Class ca = Classify(a.bits_);
  const Class cb = Classify(b.bits_);
  const bool negative = Negative(a.bits_) != Negative(b.bits_);
  if (ca == Class::NaN || cb == Class::NaN) return SoftExtended(PropagateNaN(a.bits_, b.bits_));
  if (ca == Class::Infinite)
    return SoftExtended(cb == Class::Infinite ? Indefinite() : Infinity(negative));
  if (cb == Class::Infinite) return SoftExtended(Zero(negative));
  if (cb == Class::Zero) return SoftExtended(ca == Class::Zero ? Indefinite() : Infinity(negative));
  if (ca == Class::Zero) return SoftExtended(Zero(negative));
  const Unpacked x = Unpack(a.bits_);
  const Unpacked y = Unpack(b.bits_);
  // (x.sig × 2^64) / y.sig lies between 2^63 and 2^65; two more quotient
  // bits and a sticky remainder are enough to round it.
  const u128 dividend = u128{x.sig} << 64;
  const u128 quotient = dividend / y.sig;
  const u128 remainder = (dividend % y.sig) << 2;
  const u128 more = remainder / y.sig;
  const bool sticky = remainder % y.sig != 0;
  return SoftExtended(Pack(negative, (quotient << 2) | more, x.exp - y.exp - 66, sticky));
}

int SoftExtended::Compare(SoftExtended a, SoftExtended b) {
  const Class ca = Classify(a.bits_);
  const Class cb = Classify(b.bits_);
  if (ca == Class::NaN || cb == Class::NaN) return 2;
  if (ca == Class::Zero && cb == Class::Zero) return 0;
  const bool na = Negative(a.bits_);
  const bool nb = Negative(b.bits_);
  if (na != nb) return na ? -1 : 1;
  // Same sign: the magnitudes order as (exponent field, significand).
  const uint16_t ea = a.bits_.signExponent & kMaxField;
  const uint16_t eb = b.bits_.signExponent & kMaxField;
  int magnitude = ea != eb ? (ea < eb ? -1 : 1)
                  : a.bits_.significand != b.bits_.significand ? (a.bits_.significand < b.bits_.significand ? -1 : 1)
                                                               : 0;
  return na ? -magnitude : magnitude;
}

SoftExtended NearbyInt(SoftExtended a) {
  const Class c = Classify(a.bits_);
  if (c == Class::NaN) return SoftExtended(PropagateNaN(a.bits_, a.bits_));
  if (c != Class::Finite) return a;
  const Unpacked u = Unpack(a.bits_);
  if (u.exp >= 0) return a;
  const Rounded r = Round(u.sig, u.exp, false, 64, 0);
  return SoftExtended(Pack(u.negative, r.sig, r.quantum, false));
}

int64_t RoundToInt64(SoftExtended a) {
  const SoftExtended r = NearbyInt(a);
  if (!(r >= SoftExtended(-0x1p63) && r < SoftExtended(0x1p63))) return INT64_MIN;
  if (Classify(r.bits_) == Class::Zero) return 0;
  const Unpacked u = Unpack(r.bits_);
  const uint64_t magnitude = u.exp >= 0 ? u.sig << u.exp : u.sig >> -u.exp;
  return static_cast<int64_t>(u.negative ? 0 - magnitude : magnitude);
}

}  // namespace kv
