// The extended type: rows whose bits are known, for every implementation
// this build has (the portable one always, the x87 one on x86). Rounding
// ties, carries into a new exponent, subnormals at both ends, overflow,
// signed zeros, infinities and NaN, and the double rounding of the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "runtime/Extended.h"

namespace kv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The explicit integer bit of the 64-bit significand: every normal value and infinity has it set.
constexpr uint64_t kTop = uint64_t{1} << 63;

// Comparing bit patterns tells -0 from +0 and checks a rounded double exactly.
uint64_t DoubleBits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

template <typename T>
class ExtendedTest : public ::testing::Test {
 protected:
  // Builds a value from the raw sign-and-exponent word and the significand.
  static T Of(uint16_t signExponent, uint64_t significand) { return T::FromBits({signExponent, significand}); }
};

#ifdef KVALON_HAS_X87_EXTENDED
using Implementations = ::testing::Types<SoftExtended, HardExtended>;
#else
using Implementations = ::testing::Types<SoftExtended>;
#endif

// Names each typed instance Soft or Hard in the test output.
class ImplementationNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, SoftExtended> ? "Soft" : "Hard";
  }
};
TYPED_TEST_SUITE(ExtendedTest, Implementations, ImplementationNames);

TYPED_TEST(ExtendedTest, ArithmeticRoundsOnceToNearestEven) {
  using T = TypeParam;
  const T one = 1.0;
  // Edge operands: the smallest normal (exponent 1, top bit), the smallest subnormal (significand
  // 1), the largest finite value, and 1 plus one ulp, 2^-63.
  const T minNormal = this->Of(0x0001, kTop);
  const T minSubnormal = this->Of(0x0000, 1);
  const T maxFinite = this->Of(0x7FFE, ~uint64_t{0});
  const T onePlusUlp = this->Of(0x3FFF, kTop | 1);
  const struct {
    const char* name;
    T result;
    ExtendedBits bits;
  } rows[] = {
      {"1/10", one / T(10.0), {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
      {"1/3", one / T(3.0), {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"2/3", T(2.0) / T(3.0), {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
      {"-1/3", T(-1.0) / T(3.0), {0xBFFD, 0xAAAAAAAAAAAAAAAB}},
      {"1 + 2^-64, tie to even (down)", one + T(0x1p-64), {0x3FFF, kTop}},
      {"1 + 2^-63 + 2^-64, tie to even (up)", onePlusUlp + T(0x1p-64), {0x3FFF, kTop | 2}},
      {"1 + 2^-64 + 2^-100, above the tie", one + (T(0x1p-64) + T(0x1p-100)), {0x3FFF, kTop | 1}},
      {"1 - 2^-65, tie to even (up)", one - T(0x1p-65), {0x3FFF, kTop}},
      {"1 - 2^-64, exact", one - T(0x1p-64), {0x3FFE, ~uint64_t{0}}},
      {"1 - 2^-200, far below: rounds back to 1", one - T(0x1p-200), {0x3FFF, kTop}},
      {"(2^64 - 1) + 1 carries into a new exponent",
       this->Of(0x403E, ~uint64_t{0}) + one, {0x403F, kTop}},
      {"(1 + 2^-63)^2", onePlusUlp * onePlusUlp, {0x3FFF, kTop | 2}},
      {"x - x is +0", onePlusUlp - onePlusUlp, {0x0000, 0}},
      {"-0 + -0 is -0", T(-0.0) + T(-0.0), {0x8000, 0}},
      {"-0 + +0 is +0", T(-0.0) + T(0.0), {0x0000, 0}},
      {"-0 * 5 is -0", T(-0.0) * T(5.0), {0x8000, 0}},
      {"max * 2 overflows", maxFinite * T(2.0), {0x7FFF, kTop}},
      {"-max - max overflows", -maxFinite - maxFinite, {0xFFFF, kTop}},
      {"1/0", one / T(0.0), {0x7FFF, kTop}},
      {"-1/0", T(-1.0) / T(0.0), {0xFFFF, kTop}},
      {"1/-inf", one / T(-kInf), {0x8000, 0}},
      {"min normal / 2 is subnormal", minNormal / T(2.0), {0x0000, kTop >> 1}},
      {"min subnormal / 2 ties to 0", minSubnormal / T(2.0), {0x0000, 0}},
      {"min subnormal * 1.5 ties to 2", minSubnormal * T(1.5), {0x0000, 2}},
      {"min subnormal * 2.5 ties to 2", minSubnormal * T(2.5), {0x0000, 2}},
      {"min subnormal * 0.75 rounds up", minSubnormal * T(0.75), {0x0000, 1}},
      {"subnormal + subnormal becomes normal",
       this->Of(0x0000, kTop >> 1) + this->Of(0x0000, kTop >> 1), {0x0001, kTop}},
      {"min normal - min subnormal", minNormal - minSubnormal, {0x0000, ~uint64_t{0} >> 1}},
      {"subnormal * 2^64", this->Of(0x0000, 3) * T(0x1p64), {0x0003, kTop | (kTop >> 1)}},
      {"1e4000 / 1e-4000 overflows", maxFinite / minSubnormal, {0x7FFF, kTop}},
      {"the double min subnormal loads exactly", T(0x1p-1074), {0x3FFF - 1074, kTop}},
      {"the double max loads exactly", T(0x1.fffffffffffffp1023), {0x43FE, ~uint64_t{0} << 11}},
  };
  // Each result must match the row's sign, exponent and significand bits exactly.
  for (const auto& row : rows) EXPECT_EQ(row.result.Bits(), row.bits) << row.name;
}

TYPED_TEST(ExtendedTest, InvalidOperationsAndNaNOperandsGiveNaN) {
  using T = TypeParam;
  const T inf = kInf;
  // Invalid operations and any NaN operand must yield a NaN, which stays a NaN when stored to
  // double.
  const T rows[] = {inf - inf, -inf + inf, inf * T(0.0), T(-0.0) * inf, T(0.0) / T(0.0),
                    inf / -inf, T(kNaN) + T(1.0), T(1.0) * T(kNaN), T(kNaN) / T(kNaN),
                    NearbyInt(T(kNaN))};
  for (const T& result : rows) {
    EXPECT_TRUE(IsNaN(result));
    EXPECT_TRUE(std::isnan(static_cast<double>(result)));
  }
  // The x87's invalid-operation answer: the negative quiet NaN.
  EXPECT_EQ((inf - inf).Bits(), (ExtendedBits{0xFFFF, kTop | (kTop >> 1)}));
  EXPECT_TRUE(IsInf(inf) && IsInf(-inf) && !IsInf(T(kNaN)) && !IsNaN(inf));
}

// NaN compares false every way, including with itself; -0 and +0 are equal, and the largest
// subnormal sits just below the smallest normal.
TYPED_TEST(ExtendedTest, ComparisonsAreUnorderedForNaNAndSignBlindForZero) {
  using T = TypeParam;
  const T nan = kNaN;
  const T one = 1.0;
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one || one < nan || one >= nan);
  EXPECT_TRUE(T(-0.0) == T(0.0) && T(0.0) <= T(-0.0) && T(-0.0) >= T(0.0));
  EXPECT_FALSE(T(-0.0) < T(0.0));
  EXPECT_TRUE(T(-1.0) < T(-0.5) && T(-0.5) < T(-0.0) && T(0.0) < this->Of(0x0000, 1));
  EXPECT_TRUE(this->Of(0x0000, ~uint64_t{0} >> 1) < this->Of(0x0001, kTop));
  EXPECT_TRUE(T(-kInf) < T(-1e308) && T(1e308) < T(kInf) && T(kInf) == T(kInf));
  EXPECT_TRUE(one + T(0x1p-63) > one && one >= one && !(one > one));
}

// At 1 a double ulp is 2^-52, so adding 2^-53 is a tie that goes to the even 1.0, while any bit
// below the tie rounds up.
TYPED_TEST(ExtendedTest, StoreToDoubleRoundsToNearestEven) {
  using T = TypeParam;
  const struct {
    const char* name;
    T value;
    double result;
  } rows[] = {
      {"1 + 2^-53 ties to 1", T(1.0) + T(0x1p-53), 1.0},
      {"1 + 2^-52 + 2^-53 ties up", T(1.0 + 0x1p-52) + T(0x1p-53), 1.0 + 0x1p-51},
      {"1 + 2^-53 + 2^-63 is above the tie", T(1.0) + T(0x1p-53) + T(0x1p-63), 1.0 + 0x1p-52},
      {"the nearest to 1/10", T(1.0) / T(10.0), 0.1},
      {"2^-1075 ties to 0", T(0x1p-1074) / T(2.0), 0.0},
      {"-2^-1075 ties to -0", T(-0x1p-1074) / T(2.0), -0.0},
      {"1.5 × 2^-1074 ties to 2^-1073", T(0x1p-1074) * T(1.5), 0x1p-1073},
      {"a double subnormal with extra bits", T(0x1.8p-1060) + T(0x1p-1074) / T(64.0), 0x1.8p-1060},
      {"the largest subnormal rounds up to the smallest normal",
       T(0x1p-1022) - T(0x1p-1074) / T(4.0), 0x1p-1022},
      {"max + half an ulp ties to infinity", T(0x1.fffffffffffffp1023) + T(0x1p970), kInf},
      {"max + less than half an ulp stays", T(0x1.fffffffffffffp1023) + T(0x1p969), 0x1.fffffffffffffp1023},
      {"beyond the double range", T(0x1p1023) * T(4.0), kInf},
      {"-inf", T(-kInf), -kInf},
      {"-0", T(-0.0), -0.0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DoubleBits(static_cast<double>(row.value)), DoubleBits(row.result)) << row.name;
}

// Ties go to the even integer: 2.5 gives 2, 3.5 gives 4, 0.5 gives +0 and -0.3 gives -0.
TYPED_TEST(ExtendedTest, RoundingToIntegersTiesToEven) {
  using T = TypeParam;
  const struct {
    T value;
    ExtendedBits nearby;
  } rows[] = {
      {2.5, {0x4000, kTop}},
      {3.5, {0x4001, kTop}},
      {-2.5, {0xC000, kTop}},
      {0.5, {0x0000, 0}},
      {-0.3, {0x8000, 0}},
      {0.5000000001, {0x3FFF, kTop}},
      {this->Of(0x017F, kTop), {0x0000, 0}},
      {T(0x1p62) + T(0.5), {0x403D, kTop}},
      {T(0x1p62) + T(1.5), {0x403D, kTop | 4}},
      {1e300, T(1e300).Bits()},
      {-kInf, {0xFFFF, kTop}},
  };
  for (const auto& row : rows) EXPECT_EQ(NearbyInt(row.value).Bits(), row.nearby) << static_cast<double>(row.value);
  // -7.5 ties to the even -8.
  EXPECT_EQ(RoundToInt64(T(-7.5)), -8);
  EXPECT_EQ(RoundToInt64(T(0x1p62) + T(1.5)), (int64_t{1} << 62) + 2);
  EXPECT_EQ(RoundToInt64(T(0x1p63) - T(0.5)), INT64_MIN);  // ties up to 2^63: out of range
  // 2^63 - 1.5 is exact in 64 bits and ties to the even 2^63 - 2, which is INT64_MAX - 1.
  EXPECT_EQ(RoundToInt64(T(0x1p63) - T(1.5)), INT64_MAX - 1);
  EXPECT_EQ(RoundToInt64(T(-0x1p63)), INT64_MIN);
  EXPECT_EQ(RoundToInt64(T(-0x1p63) - T(0.5)), INT64_MIN);  // ties to -2^63: in range
  // NaN, like a value out of range, yields INT64_MIN.
  EXPECT_EQ(RoundToInt64(T(kNaN)), INT64_MIN);
}

}  // namespace
}  // namespace kv
