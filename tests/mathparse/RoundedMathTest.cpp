// Our elementary functions against correctly rounded results (worked out
// with 400-bit arithmetic): inputs where C libraries round the other way
// (those of the first table, from glibc on x86-64), arguments far beyond
// 2 pi, subnormal and overflowing results, and every quadrant of atan2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "mathparse/RoundedMath.h"

namespace kv {
namespace {

// A case written in hexfloat: the function to call by name, its arguments, and the double the
// result must match bit for bit.
struct RoundedRow {
  const char* function;  // "Sin", ... as in RoundedMath.h
  double x;              // the argument; for Atan2 y
  double x2;             // Atan2's x, else unused
  double nearest;        // the double nearest to the exact result
};

// Dispatches on the row's name. Any name other than the six listed, "Atan2" among them, calls
// Atan2 with x as its y and x2 as its x.
double Evaluate(const RoundedRow& row) {
  const std::string name = row.function;
  if (name == "Sin") return rounded::Sin(row.x);
  if (name == "Cos") return rounded::Cos(row.x);
  if (name == "Tan") return rounded::Tan(row.x);
  if (name == "Exp") return rounded::Exp(row.x);
  if (name == "Log") return rounded::Log(row.x);
  if (name == "Log2") return rounded::Log2(row.x);
  return rounded::Atan2(row.x, row.x2);
}

// The tests compare these patterns instead of the doubles. A wrong sign of zero or a result one
// unit in the last place away then counts as a mismatch, and the hexfloat expectations are checked
// exactly.
uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Each expected value is the correctly rounded result. According to the header, glibc on x86-64
// returns the neighbouring double for these inputs, so passing a row straight to that library
// would fail it.
const RoundedRow kOtherWayInTheCLibrary[] = {
    {"Tan", -0x1.127cd78f83df4p+4, 0, -0x1.02411027ca147p+3},
    {"Atan2", -0x1.5051d44fb58d8p-1, 0x1.0cb52f2404d8dp+3, -0x1.3fc3614001274p-4},
    {"Tan", 0x1.c59519b07a246p+3, 0, -0x1.acf12e5545023p+4},
    {"Exp", -0x1.97ecbdbef3abdp+8, 0, 0x1.67472befeaef4p-589},
    {"Tan", 0x1.8b3798eebd330p-1, 0, 0x1.f25ea31bc7babp-1},
    {"Cos", -0x1.e47e4cb2ef5c0p+2, 0, 0x1.1eb2fcabea9a1p-2},
    {"Atan2", -0x1.a7d1cb254d944p-1, 0x1.59f5057f4ee1cp+3, -0x1.39016f5314ce7p-4},
    {"Exp", 0x1.a72af992480a5p+8, 0, 0x1.6a969927ec4a7p+610},
    {"Cos", -0x1.5b840d07a007cp+3, 0, -0x1.1512384f70f8dp-3},
    {"Cos", 0x1.0f47288a79cf2p+2, 0, -0x1.d31a8fc898a9bp-2},
    {"Log", 0x1.27d57a292c0b0p-4, 0, -0x1.506141ad95f69p+1},
    {"Exp", -0x1.3dc45849b816ap+7, 0, 0x1.b77554cdd08e6p-230},
    {"Sin", 0x1.b1ef00d9e839cp+2, 0, 0x1.e84218580dfa3p-2},
    {"Atan2", -0x1.2fec861d23820p-3, 0x1.d62847058c518p+0, -0x1.4a41380f7f9b9p-4},
    {"Sin", -0x1.b0d55f79f61d4p+2, 0, -0x1.d8b6f51714773p-2},
    {"Sin", -0x1.9f7051fee4433p+2, 0, -0x1.a702715a7116dp-3},
    {"Log2", 0x1.b3ae58a640df3p-2, 0, -0x1.3b9d7717842b9p+0},
    {"Log2", 0x1.2f2f3b4368965p+4, 0, 0x1.0f9e8d085f6fdp+2},
    {"Log2", 0x1.10d48b640ea80p-1, 0, -0x1.d0f7c03148cb0p-1},
    {"Log", 0x1.4416ad745bddcp+5, 0, 0x1.d9cd388cc4efdp+1},
    {"Log", 0x1.17d6aecdf60e2p+0, 0, 0x1.6cb092cf86b0fp-4},
};

// Covers argument reduction far from zero: all three trigonometric functions at one argument near
// 2^73, and Sin at the largest finite double. It covers results at the edges of the range, such as
// Exp just below overflow, Exp rounding to the smallest subnormal, and Log of the smallest
// subnormal. It also covers Sin of a subnormal, which must return its argument unchanged, and
// Atan2 near both axes, in the third quadrant, and with a tiny y over a huge x, where +0 is
// expected.
const RoundedRow kHardArguments[] = {
    {"Sin", 0x1.0f0cf064dd592p+73, 0, -0x1.b453ab76bf397p-1},
    {"Cos", 0x1.0f0cf064dd592p+73, 0, 0x1.0be2cef01c8f4p-1},
    {"Tan", 0x1.0f0cf064dd592p+73, 0, -0x1.a0f79c1b6b257p+0},
    {"Sin", 0x1.fffffffffffffp+1023, 0, 0x1.452fc98b34e97p-8},
    {"Cos", 0x1.6ac5b262ca1ffp+849, 0, -0x1.14ae72e6ba22fp-61},
    {"Sin", 0x1.56e1fc2f8f359p-997, 0, 0x1.56e1fc2f8f359p-997},
    {"Tan", 0x1.921fb54442d18p+0, 0, 0x1.d02967c31cdb5p+53},
    {"Cos", 0x1.921fb54442d18p+1, 0, -0x1.0000000000000p+0},
    {"Exp", 0x1.62e3d70a3d70ap+9, 0, 0x1.fe9ce5c4c52b4p+1023},
    {"Exp", -0x1.7480000000000p+9, 0, 0x0.0000000000001p-1022},
    {"Exp", 0x1.79ca10c924223p-67, 0, 0x1.0000000000000p+0},
    {"Exp", -0x1.0000000000000p+0, 0, 0x1.78b56362cef38p-2},
    {"Log", 0x0.0000000000001p-1022, 0, -0x1.74385446d71c3p+9},
    {"Log", 0x1.0000000000001p+0, 0, 0x1.fffffffffffffp-53},
    {"Log", 0x1.fffffffffffffp+1023, 0, 0x1.62e42fefa39efp+9},
    {"Log2", 0x1.999999999999ap-4, 0, -0x1.a934f0979a371p+1},
    {"Log2", 0x1.0000000000000p+10, 0, 0x1.4000000000000p+3},
    {"Atan2", 0x1.0000000000000p+0, -0x1.56e1fc2f8f359p-997, 0x1.921fb54442d18p+0},
    {"Atan2", -0x1.56e1fc2f8f359p-997, -0x1.0000000000000p+0, -0x1.921fb54442d18p+1},
    {"Atan2", 0x0.012688b70e62bp-1022, 0x1.7e43c8800759cp+996, 0x0.0p+0},
    {"Atan2", -0x1.8000000000000p+1, -0x1.0000000000000p+2, -0x1.3fc176b7a8560p+1},
    {"Atan2", 0x1.7e43c8800759cp+996, 0x1.7e43c8800759cp+996, 0x1.921fb54442d18p-1},
};

// The message is built only when a row fails, and Evaluate runs again for it. std::hexfloat stays
// set on the message stream, so the computed value after "=" also prints in hexfloat.
TEST(RoundedMath, NearestDoubleWhereTheCLibraryRoundsTheOtherWay) {
  for (const auto& row : kOtherWayInTheCLibrary)
    EXPECT_EQ(Bits(Evaluate(row)), Bits(row.nearest))
        << row.function << '(' << std::hexfloat << row.x << ", " << row.x2 << ") = " << Evaluate(row);
}

// Same bit-exact check as above, over the far-reaching, subnormal and overflowing cases.
TEST(RoundedMath, NearestDoubleForHardArguments) {
  for (const auto& row : kHardArguments)
    EXPECT_EQ(Bits(Evaluate(row)), Bits(row.nearest))
        << row.function << '(' << std::hexfloat << row.x << ", " << row.x2 << ") = " << Evaluate(row);
}

// Edge inputs follow the C library's conventions. Infinite or NaN trigonometric arguments give
// NaN, and Sin and Tan keep the sign of zero. Exp(710) overflows to +inf, while Exp(-746) and
// Exp(-inf) underflow to +0. Either zero gives -inf from the logarithms, and a negative argument
// gives NaN.
TEST(RoundedMath, SpecialValuesAsTheCLibraryGivesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(rounded::Sin(inf)));
  EXPECT_TRUE(std::isnan(rounded::Cos(-inf)));
  EXPECT_TRUE(std::isnan(rounded::Tan(nan)));
  EXPECT_EQ(Bits(rounded::Sin(-0.0)), Bits(-0.0));
  EXPECT_EQ(Bits(rounded::Tan(-0.0)), Bits(-0.0));
  EXPECT_EQ(rounded::Cos(0.0), 1.0);
  EXPECT_EQ(rounded::Exp(0.0), 1.0);
  EXPECT_EQ(rounded::Exp(710.0), inf);
  EXPECT_EQ(rounded::Exp(inf), inf);
  // Compared as bits so that a -0.0 from underflow fails; EXPECT_EQ against 0.0 alone would accept
  // it.
  EXPECT_EQ(Bits(rounded::Exp(-inf)), Bits(0.0));
  EXPECT_EQ(Bits(rounded::Exp(-746.0)), Bits(0.0));
  EXPECT_TRUE(std::isnan(rounded::Exp(nan)));
  EXPECT_EQ(Bits(rounded::Log(1.0)), Bits(0.0));
  EXPECT_EQ(rounded::Log(0.0), -inf);
  EXPECT_EQ(rounded::Log2(-0.0), -inf);
  EXPECT_TRUE(std::isnan(rounded::Log(-1.0)));
  EXPECT_TRUE(std::isnan(rounded::Log2(nan)));
  EXPECT_EQ(rounded::Log(inf), inf);
  // Compared by value, so -0.0 would also pass here.
  EXPECT_EQ(rounded::Atan2(0.0, 1.0), 0.0);
  // Checked against std::atan2 itself rather than a literal, so these axis cases need only equal
  // the platform library's value.
  EXPECT_EQ(rounded::Atan2(1.0, 0.0), std::atan2(1.0, 0.0));
  EXPECT_EQ(rounded::Atan2(0.0, -1.0), std::atan2(0.0, -1.0));
  EXPECT_TRUE(std::isnan(rounded::Atan2(nan, 1.0)));
}

}  // namespace
}  // namespace kv
