// Value conversions and number routines: the documented example rows, the
// rows that tell extended from double arithmetic, and the inputs outside
// the range (infinities, NaN, huge exponents) that must neither hang nor
// produce NaN.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/Core.h"

namespace kv {
namespace {

// Infinity and quiet NaN feed the out-of-range rows of the tables below; RealToText writes them as
// "INF", "-INF" and "NAN", and RoundToInt64 maps each of them to the indefinite value.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies the double's eight bytes into an integer, which is well defined where a pointer cast
// would not be. Comparing these bits tells +0 from -0, which compare equal as doubles, and shows
// any one-bit difference.
uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Each helper builds a TData through the runtime's own Make routine, so the conversion rows test
// values made the way the runtime makes them. Kind sets only the kind tag and leaves the rest as
// constructed.
TData Int(int32_t v) { TData d; MakeInteger(d, v); return d; }
TData Real(double v) { TData d; MakeReal(d, v); return d; }
TData Text(std::string_view v) { TData d; MakeText(d, v); return d; }
TData Kind(uint8_t kind) { TData d; d.kind = kind; return d; }

// ---------------------------------------------------------------- RealToText

struct RealToTextRow {
  const char* name;
  double value;
  const char* text;
};

// Expected texts are always positional, never in exponent form, with at most 15 significant digits
// and trailing zeros and a bare point trimmed. For 2^53 = 9007199254740992, the first 15 digits
// are 900719925474099; the sixteenth digit, 2, rounds down, and one zero pads the result back to
// the integer's length. For 123456789012345678 the digits after the fifteenth (678) round it up to
// 123456789012346, followed by 000.
const RealToTextRow kRealToText[] = {
    {"1/3", 1.0 / 3, "0.333333333333333"},
    {"2/3 (double arithmetic gives ...666)", 2.0 / 3, "0.666666666666667"},
    {"1e-7", 1e-7, "0.0000001"},
    {"123456789.123", 123456789.123, "123456789.123"},
    {"0.1 + 0.2", 0.1 + 0.2, "0.3"},
    {"100", 100, "100"},
    {"-2.5", -2.5, "-2.5"},
    {"273.16", 273.16, "273.16"},
    {"0.9999999999999999", 0.9999999999999999, "1"},
    {"9.999999999999998", 9.999999999999998, "10"},
    {"2^53", 0x1p53, "9007199254740990"},
    {"123456789012345678", 123456789012345678.0, "123456789012346000"},
    {"999999999999999 rounds up to a power of ten", 999999999999999.0, "1000000000000000"},
    {"4999999999999.9", 4999999999999.9, "4999999999999.9"},
    {"1.23456e-8", 1.23456e-8, "0.0000000123456"},
    {"+0", 0.0, "0"},
    {"-0", -0.0, "0"},
    {"5e12 (no multiply, no divide)", 5e12, "5000000000000"},
    {"1e15", 1e15, "1000000000000000"},
    {"1e14", 1e14, "100000000000000"},
    {"1e20", 1e20, "100000000000000000000"},
    {"1e-20", 1e-20, "0.00000000000000000001"},
    {"10 (point trimmed away)", 10, "10"},
    {"1.5", 1.5, "1.5"},
    {"-0.001", -0.001, "-0.001"},
    // Rounded one step at a time, not to the nearest 15 digits ("...165").
    {"375.9460154241645", 375.9460154241645, "375.946015424164"},
    {"819.9466626132795", 819.9466626132795, "819.94666261328"},
    // Outside the range the format was made for; no endless loop.
    {"+inf", kInf, "INF"},
    {"-inf", -kInf, "-INF"},
    {"NaN", kNaN, "NAN"},
};

TEST(RealToTextTest, Table) {
  for (const auto& row : kRealToText)
    EXPECT_EQ(RealToText(row.value), row.text) << row.name;
}

// The largest double is about 1.797e308, so its text has 309 integer digits: 15 significant digits
// and then 294 zeros. The negative case adds only the sign.
TEST(RealToTextTest, ExtremesAreLongPositionalTexts) {
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(RealToText(max), "179769313486232" + std::string(294, '0'));
  EXPECT_EQ(RealToText(-max), "-179769313486232" + std::string(294, '0'));

  // The smallest subnormal: 323 zeros after the point, then 15 digits.
  const std::string tiny = RealToText(std::numeric_limits<double>::denorm_min());
  // A subnormal near 4.94e-324 has its first significant digit 324 places after the point. The
  // text is therefore "0.", then 323 zeros, then 15 digits. Checking the size with ASSERT first
  // keeps substr from reading past a short result.
  ASSERT_EQ(tiny.size(), 2u + 323u + 15u);
  EXPECT_EQ(tiny.substr(0, 2 + 323), "0." + std::string(323, '0'));
  EXPECT_EQ(tiny.substr(2 + 323, 13), "4940656458412");
}

// ---------------------------------------------------------------- TextToReal

struct TextToRealRow {
  const char* text;
  double value;
};

// The rows fix the reading rules by example. Stray characters are passed over, so "1,5" reads 15,
// "12a3" reads 123 and "5-3" reads 53. A second point ends the number, so "1.2.3" reads 1.2. A
// marker with no digits after it adds no exponent, so "2e" reads 2 and "1e 5" reads 1.
// "9007199254740993" is 2^53 + 1, which no double holds, and it reads as 2^53.
const TextToRealRow kTextToReal[] = {
    {"", 0.0},
    {"1,5", 15},
    {"12a3", 123},
    {" 1 000", 1000},
    {"12 345", 12345},
    {"1.2.3", 1.2},
    {"-12.5e2", -1250},
    {"1e-5", 1e-5},
    {"2e", 2},
    {"1e 5", 1},
    {"abc", 0},
    {"+5", 5},
    {"5-3", 53},
    {".5", 0.5},
    {"5.", 5},
    {"1E3", 1000},
    {"1e+3", 1000},
    {"1e3x7", 1000},
    {"1e308", 1e308},
    {"2.5e-3", 0.0025},
    {"4294967296", 4294967296.0},
    {"9007199254740993", 9007199254740992.0},
    // Digits after the point go through d := d × t, one rounding each.
    {"0.3 (not the nearest double)", 0x1.3333333333334p-2},
    {"273.16", 273.16},
    {"0.19 (t as a double gives ...003)", 0.19},
    {"4.65 (r kept in extended gives 4.65)", 4.6499999999999995},
    {"0.224564 (double arithmetic gives ...004)", 0.224564},
    // Out of range: a finite mantissa times a huge power.
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"1e-400", 0.0},
    {"1e-2147483648", 0.0},
    // An exponent beyond 32 bits counts as that large or small; it never
    // wraps round to a small one.
    {"1e99999999999", kInf},
    {"1e4294967295", kInf},
    {"1e4294967301", kInf},
    {"-1e4294967301", -kInf},
    {"1e-4294967295", 0.0},
    {"1e-4294967306", 0.0},
    {"1e+4294967301", kInf},
    {"1e2147483648", kInf},
    {"1e000000000000000000003", 1000},
};

TEST(TextToRealTest, Table) {
  for (const auto& row : kTextToReal) {
    // Rows whose text carries a note: the number is the part before " (".
    std::string_view text = row.text;
    // A note begins at " (", so "0.3 (not the nearest double)" is read as "0.3". A text with no
    // note is read whole.
    if (auto note = text.find(" ("); note != std::string_view::npos) text = text.substr(0, note);
    // Bits is compared, not values, so a row expecting +0 fails on -0. The rows about rounding
    // steps also fail on a one-ulp difference. On failure the value actually read is shown through
    // RealToText.
    EXPECT_EQ(Bits(TextToReal(text)), Bits(row.value)) << "«" << row.text << "» gave "
                                                        << RealToText(TextToReal(text));
  }
}

// A lone minus reads as negative zero. It equals 0.0 but has its sign bit set, and RealToText
// still writes it as "0", as the "-0" row of the first table expects.
TEST(TextToRealTest, LoneMinusIsNegativeZero) {
  double value = TextToReal("-");
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(std::signbit(value));
  EXPECT_EQ(RealToText(value), "0");
}

// A zero mantissa times an overflowing power, or an overflowing mantissa
// times a vanishing one, would be NaN in plain arithmetic.
TEST(TextToRealTest, NeverNaN) {
  // "1" followed by 400 zeros is 1e400, which exceeds the double range. The rows expect it to be
  // infinite already as a mantissa: with "e-300" it stays infinite, though the true value is
  // 1e100. With "e-5000" it gives 0, never infinity times zero, which would be NaN.
  const std::string hugeMantissa = "1" + std::string(400, '0');
  const struct {
    std::string text;
    double value;
  } rows[] = {
      {"0e5000", 0.0},
      {"0.000e99999", 0.0},
      {"0e-5000", 0.0},
      {hugeMantissa, kInf},
      {hugeMantissa + "e-5000", 0.0},
      {hugeMantissa + "e-300", kInf},
      {"-" + hugeMantissa + "e5000", -kInf},
  };
  for (const auto& row : rows) {
    double value = TextToReal(row.text);
    // substr(0, 20) keeps the failure message short for the 401-digit texts.
    EXPECT_FALSE(std::isnan(value)) << row.text.substr(0, 20);
    EXPECT_EQ(value, row.value) << row.text.substr(0, 20);
  }
}

// Every integer up to 2^53 - 1 (9007199254740991) is a double exactly, so reading its decimal text
// must lose nothing.
TEST(TextToRealTest, IntegersUpTo2To53AreExact) {
  for (int64_t v : {int64_t{0}, int64_t{7}, int64_t{65536}, int64_t{2147483647},
                    int64_t{123456789012345}, int64_t{9007199254740991}}) {
    std::string text = std::to_string(v);
    EXPECT_EQ(TextToReal(text), static_cast<double>(v)) << text;
  }
}

TEST(TextToRealTest, ReadsBackWhatRealToTextWrites) {
  for (double v : {1.0 / 3, 2.0 / 3, 273.15, 0.1 + 0.2, 1e-7, 123456789.123, 6.02214076e23,
                   1.602176634e-19, -98066.5, 1e-300, 1e300}) {
    double back = TextToReal(RealToText(v));
    // Fifteen significant digits cannot restore every bit, so the tolerance is relative: for 1/3
    // it allows about 3.3e-15. The texts for 1e-300 and 1e300 run to about 300 characters each.
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << RealToText(v);
  }
}

// ---------------------------------------------------------------- integers

TEST(IntToTextTest, Table) {
  const struct {
    int32_t value;
    const char* text;
  } rows[] = {{0, "0"},           {7, "7"},
              {-7, "-7"},         {100, "100"},
              {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  // The int32 minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int32.
  for (const auto& row : rows) EXPECT_EQ(IntToText(row.value), row.text);
}

// The rows expect an optional sign and then digits, stopping at the first other character, with
// nothing skipped before the sign. The value wraps modulo 2^32: 99999999999 - 23 × 4294967296 =
// 1215752191.
TEST(TextToIntTest, Table) {
  const struct {
    const char* text;
    int32_t value;
  } rows[] = {
      {"", 0},
      {"12abc", 12},
      {" 12", 0},  // nothing is skipped before the sign
      {"+7", 7},
      {"-", 0},
      {"-15", -15},
      {"+-3", 0},
      {"3.9", 3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},  // wraps modulo 2^32
      {"-2147483648", -2147483647 - 1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"99999999999", 1215752191},
  };
  for (const auto& row : rows) EXPECT_EQ(TextToInt(row.text), row.value) << "«" << row.text << "»";
}

// Halves round to the even neighbour. Values outside the int64 range, infinities and NaN all give
// INT64_MIN, and -2^63, which is in range, gives the same value.
TEST(RoundToInt64Test, TiesToEvenAndIndefiniteOutsideTheRange) {
  const int64_t indefinite = std::numeric_limits<int64_t>::min();
  // half and one are Extended so the sums next to 2^63 are done in Extended rather than in double,
  // where 2^63 - 1 would round back to 2^63.
  const Extended half = 0.5;
  const Extended one = 1.0;
  const struct {
    Extended value;
    int64_t result;
  } rows[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-0.5, 0},
      {0.5000000001, 1},
      {-0x1p63, indefinite},  // in range: the minimum itself
      {Extended(-0x1p63) + half, -0x7FFFFFFFFFFFFFFF - 1},
      {Extended(0x1p63) - one, 0x7FFFFFFFFFFFFFFF},
      {0x1p63, indefinite},
      {Extended(-0x1p63) - one, indefinite},
      {1e30, indefinite},
      {kInf, indefinite},
      {-kInf, indefinite},
      {kNaN, indefinite},
  };
  for (const auto& row : rows)
    EXPECT_EQ(RoundToInt64(row.value), row.result) << static_cast<double>(row.value);
  EXPECT_EQ(RoundToInt64(2.5), 2);  // the double overload
}

// ---------------------------------------------------------------- conversions

struct ConversionRow {
  const char* name;
  TData value;
  const char* text;
  int32_t integer;
  double real;
  int32_t index;
};

// The real rows match rounding half to even and then keeping the low 32 bits: 2^32 + 3 gives 3 and
// 2^31 gives INT32_MIN. The indefinite INT64_MIN has zero low bits, so 1e30 and infinity give 0. A
// string's integer stops at the first non-digit ("1,5" gives 1), while its real skips the comma
// and gives 15. An index of -1 marks kinds without a value and the texts "abc", "" and "-0".
const ConversionRow kConversions[] = {
    {"NULL", Kind(NullKind), "", 0, 0.0, -1},
    {"Break", Kind(BreakKind), "", 0, 0.0, -1},
    {"Array", Kind(ArrayKind), "", 0, 0.0, -1},
    {"Matrix", Kind(MatrixKind), "", 0, 0.0, -1},
    {"Integer 42", Int(42), "42", 42, 42.0, 42},
    {"Integer -5", Int(-5), "-5", -5, -5.0, -5},
    {"Integer min", Int(-2147483647 - 1), "-2147483648", -2147483647 - 1, -2147483648.0,
     -2147483647 - 1},
    {"Real 2.5", Real(2.5), "2.5", 2, 2.5, 2},
    {"Real 3.5", Real(3.5), "3.5", 4, 3.5, 4},
    {"Real -2.5", Real(-2.5), "-2.5", -2, -2.5, -2},
    {"Real -0.5", Real(-0.5), "-0.5", 0, -0.5, 0},
    {"Real 2^32 + 3 wraps", Real(4294967299.0), "4294967299", 3, 4294967299.0, 3},
    {"Real 2^31 wraps", Real(2147483648.0), "2147483648", -2147483647 - 1, 2147483648.0,
     -2147483647 - 1},
    {"Real 1e30 (indefinite)", Real(1e30), "1000000000000000000000000000000", 0, 1e30, 0},
    {"Real inf (indefinite)", Real(kInf), "INF", 0, kInf, 0},
    {"String 3.9", Text("3.9"), "3.9", 3, 3.9, 3},
    {"String 1,5", Text("1,5"), "1,5", 1, 15.0, 1},
    {"String 12 345", Text("12 345"), "12 345", 12, 12345.0, 12},
    {"String abc", Text("abc"), "abc", 0, 0.0, -1},
    {"String empty", Text(""), "", 0, 0.0, -1},
    {"String 0", Text("0"), "0", 0, 0.0, 0},
    {"String 00", Text("00"), "00", 0, 0.0, 0},
    {"String -0", Text("-0"), "-0", 0, -0.0, -1},
    {"String 7x", Text("7x"), "7x", 7, 7.0, 7},
    {"String -3", Text("-3"), "-3", -3, -3.0, -3},
};

TEST(ConversionTest, Table) {
  for (const auto& row : kConversions) {
    EXPECT_EQ(AsText(row.value), row.text) << row.name;
    EXPECT_EQ(AsInteger(row.value), row.integer) << row.name;
    EXPECT_EQ(AsReal(row.value), row.real) << row.name;
    EXPECT_EQ(AsIndex(row.value), row.index) << row.name;
  }
}

// MakeNull changes only the kind. The old text stays in the record, but AsText of a NULL gives "".
TEST(ConversionTest, NullKeepsItsOldTextButShowsNone) {
  TData d = Text("kept");
  MakeNull(d);
  EXPECT_EQ(d.kind, NullKind);
  EXPECT_EQ(d.text, "kept");
  EXPECT_EQ(AsText(d), "");
}

// Every conversion reads only the first record. The chained Real 4.5 affects none of the results,
// and neither record nor the link is changed.
TEST(ConversionTest, ChainIsLeftUntouched) {
  TData second = Real(4.5);
  TData first = Text("12");
  first.next = &second;
  EXPECT_EQ(AsText(first), "12");
  EXPECT_EQ(AsInteger(first), 12);
  EXPECT_EQ(AsReal(first), 12.0);
  EXPECT_EQ(AsIndex(first), 12);
  EXPECT_EQ(first.next, &second);
  EXPECT_EQ(first.kind, StringKind);
  EXPECT_EQ(second.kind, RealKind);
  EXPECT_EQ(second.real, 4.5);
}

// Unknown kinds give "". A known kind with PendingMark or-ed in gives "" as well, so the mark bit
// is not masked off before the lookup.
TEST(ConversionTest, KindNames) {
  EXPECT_EQ(KindName(NullKind), "NULL");
  EXPECT_EQ(KindName(RealKind), "Real");
  EXPECT_EQ(KindName(ArrayKind), "Array");
  EXPECT_EQ(KindName(MatrixKind), "Matrix");
  EXPECT_EQ(KindName(BreakKind), "Break");
  EXPECT_EQ(KindName(22), "");
  EXPECT_EQ(KindName(RealKind | PendingMark), "");
}

// ---------------------------------------------------------------- locale

// Under a comma-decimal locale (as the Qt front end installs one) the
// routines still read and write ".".
TEST(NumbersLocaleTest, RussianLocaleChangesNothing) {
  // Passing nullptr only queries the current locale. The name is copied because the returned
  // pointer may be overwritten by the next setlocale call.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous != nullptr ? previous : "C";
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "emscripten's C library takes any locale name but keeps the C number format";
#elif defined(_WIN32)
  if (std::setlocale(LC_ALL, "Russian_Russia.1251") == nullptr)
    GTEST_SKIP() << "the C library knows no Russian locale here";
#else
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr)
    GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
#endif
  // This confirms the locale really writes a decimal comma; without that, the checks below would
  // show nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_EQ(RealToText(-2.5), "-2.5");
  EXPECT_EQ(RealToText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(TextToReal("273.16"), 273.16);
  // Under this locale the comma is still passed over rather than taken as the point, so "1,5"
  // reads 15, as it does under the C locale.
  EXPECT_EQ(TextToReal("1,5"), 15.0);
  EXPECT_EQ(TextToReal("-12.5e2"), -1250.0);
  EXPECT_EQ(IntToText(-1234567), "-1234567");
  EXPECT_EQ(TextToInt("1234567"), 1234567);
  EXPECT_EQ(AsText(Real(1e20)), "100000000000000000000");
  EXPECT_EQ(AsReal(Text("0.5")), 0.5);

  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kv
