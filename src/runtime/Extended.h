// Extended precision: the 80-bit format with a 64-bit significand, a 15-bit
// exponent, subnormals, infinities and NaN, every result rounded to nearest
// with ties to even. All real arithmetic of the runtime and the elements goes
// through `Extended`, so the digits shown are the same on every processor.
//
// Two implementations with one interface:
//   HardExtended  the x87 `long double` of x86 and x86-64 (GCC, Clang, MinGW);
//   SoftExtended  the same format computed with 64- and 128-bit integers.
// `Extended` is HardExtended where the x87 type exists, unless the build sets
// KVALON_SOFT_EXTENDED (CMake option of the same name, on by default where
// there is no x87 type). There is no third choice: a compiler without the
// x87 type and without the option stops at the #error below.
#pragma once

#include <cstdint>
#include <cstring>

namespace kv {

// The bits of an extended number as the x87 stores them: sign and biased
// exponent (bias 16383) in 16 bits, the significand with its explicit
// integer bit in 64.
struct ExtendedBits {
  uint16_t signExponent = 0;
  uint64_t significand = 0;
  bool operator==(const ExtendedBits&) const = default;
};

class SoftExtended {
 public:
  SoftExtended() = default;                // +0
  SoftExtended(double value);              // exact, as the x87 load is
  explicit operator double() const;        // rounds to nearest, ties to even
  static SoftExtended FromBits(ExtendedBits bits) { return SoftExtended(bits); }
  ExtendedBits Bits() const { return bits_; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a) {
    return SoftExtended({static_cast<uint16_t>(a.bits_.signExponent ^ 0x8000u), a.bits_.significand});
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // IEEE comparisons: NaN is unordered, −0 equals +0.
  friend bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
  friend bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
  friend bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
  friend bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

  friend bool IsNaN(SoftExtended a) {
    return (a.bits_.signExponent & 0x7FFF) == 0x7FFF && (a.bits_.significand << 1) != 0;
  }
  friend bool IsInf(SoftExtended a) {
    return (a.bits_.signExponent & 0x7FFF) == 0x7FFF && (a.bits_.significand << 1) == 0;
  }
  friend SoftExtended Abs(SoftExtended a) {
    return SoftExtended({static_cast<uint16_t>(a.bits_.signExponent & 0x7FFFu), a.bits_.significand});
  }
  // The nearest integer, ties to even, still extended (−0.3 gives −0).
  friend SoftExtended NearbyInt(SoftExtended a);
  // As the x87 integer store: round to nearest, ties to even; NaN and
  // anything outside the signed 64-bit range give 0x8000000000000000.
  friend int64_t RoundToInt64(SoftExtended a);

 private:
  explicit SoftExtended(ExtendedBits bits) : bits_(bits) {}
  // -1, 0, 1, or 2 when unordered.
  static int Compare(SoftExtended a, SoftExtended b);

  ExtendedBits bits_;
};

#if defined(__x86_64__) || defined(__i386__)
#if __LDBL_MANT_DIG__ == 64
#define KVALON_HAS_X87_EXTENDED 1
#endif
#endif

#ifdef KVALON_HAS_X87_EXTENDED
// The hardware type, behind the same interface.
class HardExtended {
 public:
  HardExtended() = default;
  HardExtended(double value) : value_(value) {}
  explicit operator double() const { return static_cast<double>(value_); }
  static HardExtended FromBits(ExtendedBits bits) {
    HardExtended e;
    std::memcpy(&e.value_, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&e.value_) + 8, &bits.signExponent, 2);
    return e;
  }
  ExtendedBits Bits() const {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value_, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value_) + 8, 2);
    return bits;
  }

  friend HardExtended operator+(HardExtended a, HardExtended b) { return Of(a.value_ + b.value_); }
  friend HardExtended operator-(HardExtended a, HardExtended b) { return Of(a.value_ - b.value_); }
  friend HardExtended operator*(HardExtended a, HardExtended b) { return Of(a.value_ * b.value_); }
  friend HardExtended operator/(HardExtended a, HardExtended b) { return Of(a.value_ / b.value_); }
  friend HardExtended operator-(HardExtended a) { return Of(-a.value_); }
  HardExtended& operator+=(HardExtended b) { value_ += b.value_; return *this; }
  HardExtended& operator-=(HardExtended b) { value_ -= b.value_; return *this; }
  HardExtended& operator*=(HardExtended b) { value_ *= b.value_; return *this; }
  HardExtended& operator/=(HardExtended b) { value_ /= b.value_; return *this; }

  friend bool operator==(HardExtended a, HardExtended b) { return a.value_ == b.value_; }
  friend bool operator<(HardExtended a, HardExtended b) { return a.value_ < b.value_; }
  friend bool operator>(HardExtended a, HardExtended b) { return a.value_ > b.value_; }
  friend bool operator<=(HardExtended a, HardExtended b) { return a.value_ <= b.value_; }
  friend bool operator>=(HardExtended a, HardExtended b) { return a.value_ >= b.value_; }

  friend bool IsNaN(HardExtended a) { return __builtin_isnan(a.value_); }
  friend bool IsInf(HardExtended a) { return __builtin_isinf(a.value_); }
  friend HardExtended Abs(HardExtended a) { return Of(__builtin_fabsl(a.value_)); }
  friend HardExtended NearbyInt(HardExtended a) { return Of(__builtin_nearbyintl(a.value_)); }
  friend int64_t RoundToInt64(HardExtended a) {
    // Round first, then anything outside the range (NaN included) is the
    // integer indefinite.
    const long double rounded = __builtin_nearbyintl(a.value_);
    if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) return INT64_MIN;
    return static_cast<int64_t>(rounded);
  }

 private:
  static HardExtended Of(long double value) {
    HardExtended e;
    e.value_ = value;
    return e;
  }

  long double value_ = 0;
};
#endif

#if defined(KVALON_SOFT_EXTENDED) && KVALON_SOFT_EXTENDED
using Extended = SoftExtended;
#elif defined(KVALON_HAS_X87_EXTENDED)
using Extended = HardExtended;
#else
#error "no x87 long double on this target: configure with -DKVALON_SOFT_EXTENDED=ON"
#endif

}  // namespace kv
