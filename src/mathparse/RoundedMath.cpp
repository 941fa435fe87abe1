#include "mathparse/RoundedMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv::rounded {

namespace {

// A double-double: the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct Dd {
  double hi;
  double lo;
};

Dd TwoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

Dd QuickTwoSum(double a, double b) {  // |a| >= |b|
  double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo, each with at most 26 significant bits (|a| below 2^996).
void Halves(double a, double& hi, double& lo) {
  double t = 134217729.0 * a;  // 2^27 + 1
  hi = t - (t - a);
  lo = a - hi;
}

Dd TwoProduct(double a, double b) {
  double p = a * b;
  double ah, al, bh, bl;
  Halves(a, ah, al);
  Halves(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Dd Neg(Dd a) { return {-a.hi, -a.lo}; }

Dd Add(Dd a, Dd b) {
  Dd s = TwoSum(a.hi, b.hi);
  Dd t = TwoSum(a.lo, b.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}

Dd Sub(Dd a, Dd b) { return Add(a, Neg(b)); }

Dd Mul(Dd a, Dd b) {
  Dd p = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Dd Mul(Dd a, double b) {
  Dd p = TwoProduct(a.hi, b);
  return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

Dd Div(Dd a, Dd b) {
  double q1 = a.hi / b.hi;
  Dd r = Sub(a, Mul(b, q1));
  double q2 = r.hi / b.hi;
  r = Sub(r, Mul(b, q2));
  double q3 = r.hi / b.hi;
  return Add(QuickTwoSum(q1, q2), Dd{q3, 0});
}

Dd Div(Dd a, double b) { return Div(a, Dd{b, 0}); }

// The double nearest to the double-double.
double Nearest(Dd a) { return a.hi + a.lo; }

constexpr Dd kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Dd kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
// ln 2 in three parts; the first two have 42 significant bits, so that k
// times either is exact for |k| < 2^11.
constexpr double kLn2A = 0x1.62e42fefa3800p-1;
constexpr double kLn2B = 0x1.ef35793c76800p-45;
constexpr double kLn2C = -0x1.9ff0342542fc3p-90;

// The first 1280 bits of 2/pi, most significant first.
constexpr uint64_t kTwoOverPi[20] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL,
};

// x = quadrant * pi/2 + r with |r| <= pi/4, for finite x >= 0.
struct Reduced {
  Dd r;
  unsigned quadrant;
};

// 32 bits of the 320-bit number `p` (p[0] most significant) from bit `low`
// up; bits below 0 are zeros.
uint64_t Bits32(const uint64_t (&p)[5], int low) {
  uint64_t bits = 0;
  for (int bit = low + 31; bit >= low; --bit) {
    bits <<= 1;
    if (bit >= 0) bits |= p[4 - bit / 64] >> (bit % 64) & 1;
  }
  return bits;
}

// Exact for every double: x * 2/pi is taken with 256 bits of 2/pi from
// where they start to matter (the bits before give multiples of 4), which
// leaves more than 200 bits of the fraction.
Reduced Reduce(double x) {
  if (x <= 0x1.921fb54442d18p-1) return {{x, 0}, 0};
  int exponent;
  double mantissa = std::frexp(x, &exponent);
  auto m = static_cast<uint64_t>(std::ldexp(mantissa, 53));  // x = m * 2^e
  int e = exponent - 53;
  int first = std::max(1, e - 2);  // bit of 2/pi of weight 2^-first
  int word = (first - 1) / 64, shift = (first - 1) % 64;
  uint64_t window[4];
  for (int i = 0; i < 4; ++i)
    window[i] = kTwoOverPi[word + i] << shift |
                (shift != 0 ? kTwoOverPi[word + i + 1] >> (64 - shift) : 0);
  uint64_t p[5];  // m * window, whose bit `point` has the weight 1
  unsigned __int128 carry = 0;
  for (int i = 3; i >= 0; --i) {
    unsigned __int128 t = static_cast<unsigned __int128>(window[i]) * m + carry;
    p[i + 1] = static_cast<uint64_t>(t);
    carry = t >> 64;
  }
  p[0] = static_cast<uint64_t>(carry);
  int point = first + 255 - e;
  auto bit = [&p](int n) { return static_cast<unsigned>(p[4 - n / 64] >> (n % 64) & 1); };
  unsigned quadrant = bit(point) | bit(point + 1) << 1;
  Dd fraction{0, 0};
  for (int low = point - 32; low > -32; low -= 32)
    fraction = Add(fraction, Dd{std::ldexp(static_cast<double>(Bits32(p, low)), low - point), 0});
  if (fraction.hi >= 0.5) {
    fraction = Add(fraction, Dd{-1.0, 0});
    ++quadrant;
  }
  return {Mul(fraction, kHalfPi), quadrant & 3};
}

// Taylor series for |r| <= pi/4: the last terms are below 2^-120 of the sum.
Dd SinSeries(Dd r) {
  Dd r2 = Mul(r, r);
  Dd term = r, sum = r;
  for (int n = 3; n <= 31; n += 2) {
    term = Div(Mul(term, r2), -static_cast<double>((n - 1) * n));
    sum = Add(sum, term);
  }
  return sum;
}

Dd CosSeries(Dd r) {
  Dd r2 = Mul(r, r);
  Dd term{1, 0}, sum{1, 0};
  for (int n = 2; n <= 30; n += 2) {
    term = Div(Mul(term, r2), -static_cast<double>((n - 1) * n));
    sum = Add(sum, term);
  }
  return sum;
}

void SinCos(double x, Dd& sine, Dd& cosine) {
  Reduced reduced = Reduce(std::fabs(x));
  Dd s = SinSeries(reduced.r), c = CosSeries(reduced.r);
  switch (reduced.quadrant) {
    case 0: sine = s, cosine = c; break;
    case 1: sine = c, cosine = Neg(s); break;
    case 2: sine = Neg(s), cosine = Neg(c); break;
    default: sine = Neg(c), cosine = s; break;
  }
  if (std::signbit(x)) sine = Neg(sine);
}

// ln m for m in [sqrt(1/2), sqrt(2)): 2 artanh((m - 1) / (m + 1)).
Dd LogOfMantissa(double m) {
  Dd s = Div(Dd{m - 1.0, 0}, TwoSum(m, 1.0));  // m - 1 is exact
  Dd s2 = Mul(s, s);
  Dd power = s, sum = s;
  for (int n = 3; n <= 47; n += 2) {  // s^2 < 0.03: the last terms are below 2^-110
    power = Mul(power, s2);
    sum = Add(sum, Div(power, n));
  }
  return Mul(sum, 2.0);
}

// x = m * 2^e with m in [sqrt(1/2), sqrt(2)), for finite x > 0.
double Mantissa(double x, int& e) {
  double m = std::frexp(x, &e);
  if (m < 0x1.6a09e667f3bcdp-1) {
    m *= 2;
    --e;
  }
  return m;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  Dd sine, cosine;
  SinCos(x, sine, cosine);
  return Nearest(sine);
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  Dd sine, cosine;
  SinCos(x, sine, cosine);
  return Nearest(cosine);
}

double Tan(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return x;  // keeps the sign of zero
  Dd sine, cosine;
  SinCos(x, sine, cosine);
  return Nearest(Div(sine, cosine));
}

// The C library's angle z, within a few ulps of the true angle t, is
// corrected by tan(t - z) = (y cos z - x sin z) / (x cos z + y sin z), which
// is t - z to far below an ulp.
double Atan2(double y, double x) {
  double z = std::atan2(y, x);
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0 || !std::isfinite(z)) return z;
  int ey, ex;
  std::frexp(y, &ey);
  std::frexp(x, &ex);
  int shift = -std::max(ey, ex);  // the larger one near 1, so products stay in range
  double ys = std::ldexp(y, shift), xs = std::ldexp(x, shift);
  if (std::ldexp(ys, -shift) != y || std::ldexp(xs, -shift) != x) {
    // One is below 2^-1000 of the other: the angle is y/x, or that from pi
    // or pi/2 (atan t = t for so small a t).
    if (std::fabs(y) > std::fabs(x)) return std::copysign(Nearest(Add(kHalfPi, Dd{-x / std::fabs(y), 0})), y);
    if (x > 0) return y / x;
    return std::copysign(Nearest(Add(Mul(kHalfPi, 2.0), Dd{-std::fabs(y / x), 0})), y);
  }
  Dd sine, cosine;
  SinCos(z, sine, cosine);
  Dd across = Sub(Mul(cosine, ys), Mul(sine, xs));
  Dd along = Add(Mul(cosine, xs), Mul(sine, ys));
  return z + Nearest(Div(across, along));
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (!(std::fabs(x) < 746)) return x > 0 ? HUGE_VAL : 0.0;
  double k = std::nearbyint(x * 0x1.71547652b82fep+0);  // x / ln 2
  Dd r = TwoSum(x - k * kLn2A, -k * kLn2B);             // both products exact
  r = Add(r, Neg(TwoProduct(k, kLn2C)));
  // e^(r/16) - 1 by its Taylor series (|r/16| < 0.022), then squared four
  // times as (1 + u)^2 - 1 = 2u + u^2.
  Dd u{r.hi / 16, r.lo / 16};
  Dd term = u, sum = u;
  for (int n = 2; n <= 15; ++n) {
    term = Div(Mul(term, u), n);
    sum = Add(sum, term);
  }
  for (int i = 0; i < 4; ++i) sum = Add(Mul(sum, 2.0), Mul(sum, sum));
  Dd e = Add(Dd{1, 0}, sum);
  auto power = static_cast<int>(k);
  return std::ldexp(e.hi, power) + std::ldexp(e.lo, power);
}

double Log(double x) {
  if (x == 0) return -HUGE_VAL;
  if (!(x > 0)) return std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(x)) return x;
  int e;
  double m = Mantissa(x, e);
  return Nearest(Add(LogOfMantissa(m), Mul(kLn2, e)));
}

double Log2(double x) {
  if (!(x > 0) || !std::isfinite(x)) return Log(x);  // the same special cases
  int e;
  double m = Mantissa(x, e);
  return Nearest(Add(Div(LogOfMantissa(m), kLn2), Dd{static_cast<double>(e), 0}));
}

}  // namespace kv::rounded
