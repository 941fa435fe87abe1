// Value conversions and the number routines IntToText, TextToInt,
// RealToText and TextToReal.
//
// Numeric policy: every real step is done in extended precision (64-bit
// significand, round to nearest even; runtime/Extended.h) and each store
// into a double rounds again. The steps below are deliberately one rounding
// at a time; folding them (10^k at once, a correctly rounded parser) would
// change the digits the user sees. Nothing here touches the C locale.
#include "Core.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// The extended number nearest to 1/10 (made on first use: the number
// routines may run while other files' statics are initialised).
Extended Tenth() {
  static const Extended tenth = Extended(1.0) / Extended(10.0);
  return tenth;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^|k| by square-and-multiply, each product rounded to extended; the
// reciprocal for negative k. Once a square overflows, every later product
// does too, so the loop stops there (at most 31 rounds in any case).
Extended PowerOfTen(int32_t k) {
  uint32_t m = k < 0 ? 0u - static_cast<uint32_t>(k) : static_cast<uint32_t>(k);
  Extended power = 1.0;
  Extended base = 10.0;
  for (;;) {
    if (m & 1u) power *= base;
    m >>= 1;
    if (m == 0) break;
    base *= base;
    if (IsInf(base)) {
      power = std::numeric_limits<double>::infinity();
      break;
    }
  }
  return k < 0 ? Extended(1.0) / power : power;
}

// r × 10^k for a non-negative r. A power out of range never gives NaN: a
// zero mantissa stays 0 («0e5000»), a vanished power gives 0.
double ScaleByPowerOfTen(double r, int32_t k) {
  if (r == 0.0) return r;
  Extended power = PowerOfTen(k);
  if (power == Extended(0.0)) return 0.0;
  return static_cast<double>(Extended(r) * power);
}

// A whole number's sign (one leading '-' or '+', none: plus) and where
// its digits start.
struct Sign {
  bool minus = false;
  size_t digits = 0;
};
Sign SignOf(std::string_view text) {
  if (text.empty() || (text[0] != '-' && text[0] != '+')) return {};
  return {text[0] == '-', 1};
}

// The exponent after "e", read as TextToInt reads it, except that one
// beyond the 32-bit range counts as the largest of its sign instead of
// wrapping: «1e4294967301» overflows and «1e-4294967296» vanishes.
int32_t ExponentOf(std::string_view text) {
  const Sign sign = SignOf(text);
  int64_t magnitude = 0;
  for (size_t i = sign.digits; i < text.size() && IsDigit(text[i]); ++i)
    magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(sign.minus ? -magnitude : magnitude);
}

// Rounds to nearest, ties to even.
int64_t RoundSmall(Extended e) { return RoundToInt64(e); }

// Writes the 15 decimal digits of b (10^14 <= b < 10^15) to `out`.
void WriteFifteenDigits(int64_t b, char* out) {
  for (int i = 14; i >= 0; --i) {
    out[i] = static_cast<char>('0' + b % 10);
    b /= 10;
  }
}

}  // namespace

// ---------------------------------------------------------------- conversions

std::string AsText(const TData& d) {
  switch (d.kind) {
    case IntegerKind: return IntToText(d.integer);
    case StringKind: return d.text;
    case RealKind: return RealToText(d.real);
    default: return std::string();
  }
}

int32_t AsInteger(const TData& d) {
  switch (d.kind) {
    case IntegerKind: return d.integer;
    case StringKind: return TextToInt(d.text);
    case RealKind:  // low 32 bits of the 64-bit rounding, two's complement
      return static_cast<int32_t>(static_cast<uint32_t>(
          static_cast<uint64_t>(RoundToInt64(d.real))));
    default: return 0;
  }
}

double AsReal(const TData& d) {
  switch (d.kind) {
    case IntegerKind: return static_cast<double>(d.integer);
    case StringKind: return TextToReal(d.text);
    case RealKind: return d.real;
    default: return 0.0;
  }
}

int32_t AsIndex(const TData& d) {
  switch (d.kind) {
    case IntegerKind:
    case RealKind: return AsInteger(d);
    case StringKind: {
      if (d.text.empty()) return -1;
      int32_t value = TextToInt(d.text);
      if (value == 0 && d.text[0] != '0') return -1;
      return value;
    }
    default: return -1;
  }
}

// ---------------------------------------------------------------- integers

std::string IntToText(int32_t value) {
  char buffer[12];
  char* end = buffer + sizeof buffer;
  char* p = end;
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value)
                                 : static_cast<uint32_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return std::string(p, end);
}

int32_t TextToInt(std::string_view text) {
  const Sign sign = SignOf(text);
  uint32_t value = 0;  // wraps modulo 2^32
  for (size_t i = sign.digits; i < text.size() && IsDigit(text[i]); ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (sign.minus) value = 0u - value;
  return static_cast<int32_t>(value);
}

int64_t RoundToInt64(double value) { return RoundToInt64(Extended(value)); }

// ---------------------------------------------------------------- reals

std::string RealToText(double value) {
  if (value == 0.0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  const bool negative = value < 0;
  const Extended ten = 10.0;
  Extended e = Abs(Extended(value));
  int n = 15;  // digits before the decimal point
  if (e < Extended(5e12)) {
    do {
      e *= ten;
      --n;
    } while (e < Extended(5e12));
  } else {
    while (e >= Extended(1e13)) {
      e /= ten;
      ++n;
    }
  }
  int64_t b;
  while ((b = RoundSmall(e)) < 100000000000000) {
    e *= ten;
    --n;
  }
  char digits[15];
  WriteFifteenDigits(b, digits);

  // Integral part, point and fraction; the fraction loses trailing zeros.
  size_t whole = n >= 15 ? 15 : n > 0 ? static_cast<size_t>(n) : 0;
  size_t zerosBefore = n <= 0 ? static_cast<size_t>(-n) : 0;
  size_t fraction = 15 - whole;
  while (fraction > 0 && digits[whole + fraction - 1] == '0') --fraction;
  size_t zerosAfter = n > 15 ? static_cast<size_t>(n - 15) : 0;

  size_t length = negative + (whole == 0 ? 1 : whole) + zerosAfter +
                  (fraction > 0 ? 1 + zerosBefore + fraction : 0);
  std::string text(length, '0');
  char* p = text.data();
  if (negative) *p++ = '-';
  if (whole == 0) {
    ++p;  // the "0" before the point
  } else {
    std::memcpy(p, digits, whole);
    p += whole + zerosAfter;
  }
  if (fraction > 0) {
    *p++ = '.';
    p += zerosBefore;
    std::memcpy(p, digits + whole, fraction);
  }
  return text;
}

double TextToReal(std::string_view text) {
  size_t i = 0;
  bool minus = false;
  if (!text.empty() && text[0] == '-') {
    minus = true;
    i = 1;
  }
  double r = 0.0;
  double d = 1.0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      const int digit = c - '0';
      if (!point) {
        r = static_cast<double>(Extended(r) * Extended(10.0) + Extended(digit));
      } else {
        d = static_cast<double>(Extended(d) * Tenth());
        r = static_cast<double>(Extended(digit) * Extended(d) + Extended(r));
      }
    } else if (c == '.') {
      if (point) break;
      point = true;
    } else if (c == 'e' || c == 'E') {
      r = ScaleByPowerOfTen(r, ExponentOf(text.substr(i + 1)));
      break;
    }
  }
  return minus ? -r : r;
}

}  // namespace kv
