// Differential: the portable extended type against the x87 long double.
// Both run the same little program on the same operands and must agree on
// everything the rest of the system can see: the 80 bits of every result
// (for a NaN only that it is one: RealToText shows any NaN as "NAN" and
// RoundToInt64 gives the same answer for all of them), every comparison,
// RoundToInt64, and the double each result rounds to.
//
// Input: a register file of eight values, then operations on it.
//   Loading (until eight values are loaded): a tag byte, then
//     tag % 4 == 0: 8 bytes, a double;
//     tag % 4 == 1: 10 bytes, extended bits (made canonical: the integer
//                   bit follows the exponent, as in anything the x87 makes);
//     otherwise:    one of the edge values below, chosen by tag / 4.
//   Then each operation is two bytes: op = byte0 % 8, destination =
//   byte0 / 8 % 8, operands a = byte1 % 8 and b = byte1 / 8 % 8.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/Extended.h"

#ifndef KVALON_HAS_X87_EXTENDED
#error "the differential fuzzer needs the x87 long double to compare against"
#endif

namespace {

using kv::ExtendedBits;
using kv::HardExtended;
using kv::SoftExtended;

[[noreturn]] void Fail() { __builtin_trap(); }

constexpr uint64_t kTop = uint64_t{1} << 63;

const ExtendedBits kEdges[] = {
    {0x0000, 0},                      // +0
    {0x8000, 0},                      // -0
    {0x7FFF, kTop},                   // +inf
    {0xFFFF, kTop},                   // -inf
    {0x7FFF, kTop | (kTop >> 1)},     // quiet NaN
    {0xFFFF, kTop | (kTop >> 1)},     // the indefinite
    {0x7FFF, kTop | 1},               // signalling NaN
    {0x0000, 1},                      // the smallest subnormal
    {0x0000, ~uint64_t{0} >> 1},      // the largest subnormal
    {0x0001, kTop},                   // the smallest normal
    {0x7FFE, ~uint64_t{0}},           // the largest finite
    {0x3FFF, kTop},                   // 1
    {0x4002, 0xA000000000000000},     // 10
    {0x3FFB, 0xCCCCCCCCCCCCCCCD},     // the nearest to 1/10
    {0x403E, kTop},                   // 2^63
    {0x403D, ~uint64_t{0}},           // 2^63 - 1/2
    {0x3FFE, kTop},                   // 1/2
    {0x3FFF, kTop | 1},               // 1 + 2^-63
    {0x43FE, ~uint64_t{0} << 11},     // the largest double
    {0x43FE, ~uint64_t{0} << 10},     // just above it, below the tie
    {0x3C01, kTop},                   // the smallest normal double
    {0x3BCD, kTop},                   // the smallest subnormal double
    {0x3BCC, kTop},                   // half of it: the tie to 0
    {0x3BCC, kTop | 1},               // just above that tie
    {0x4029, 0x9184E72A00000000},     // 5e12
    {0x402D, 0xB5E620F480000000},     // 1e14
};
constexpr size_t kEdgeCount = sizeof kEdges / sizeof kEdges[0];

ExtendedBits Canonical(ExtendedBits b) {
  if ((b.signExponent & 0x7FFF) == 0)
    b.significand &= ~kTop;
  else
    b.significand |= kTop;
  return b;
}

uint64_t DoubleBits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

void Same(SoftExtended soft, HardExtended hard) {
  const bool nan = IsNaN(hard);
  if (IsNaN(soft) != nan || IsInf(soft) != IsInf(hard)) Fail();
  if (!nan && !(soft.Bits() == hard.Bits())) Fail();
  const double ds = static_cast<double>(soft);
  const double dh = static_cast<double>(hard);
  if (std::isnan(ds) != std::isnan(dh)) Fail();
  if (!std::isnan(dh) && DoubleBits(ds) != DoubleBits(dh)) Fail();
  if (RoundToInt64(soft) != RoundToInt64(hard)) Fail();
}

void SameComparisons(SoftExtended sa, SoftExtended sb, HardExtended ha, HardExtended hb) {
  if ((sa == sb) != (ha == hb) || (sa < sb) != (ha < hb) || (sa > sb) != (ha > hb) ||
      (sa <= sb) != (ha <= hb) || (sa >= sb) != (ha >= hb))
    Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoftExtended soft[8];
  HardExtended hard[8];
  size_t at = 0;
  for (int loaded = 0; loaded < 8; ++loaded) {
    if (at >= size) return 0;
    const uint8_t tag = data[at++];
    ExtendedBits bits;
    if (tag % 4 == 0) {
      if (size - at < 8) return 0;
      double x;
      std::memcpy(&x, data + at, 8);
      at += 8;
      soft[loaded] = x;
      hard[loaded] = x;
      Same(soft[loaded], hard[loaded]);
      continue;
    }
    if (tag % 4 == 1) {
      if (size - at < 10) return 0;
      std::memcpy(&bits.significand, data + at, 8);
      std::memcpy(&bits.signExponent, data + at + 8, 2);
      at += 10;
      bits = Canonical(bits);
    } else {
      bits = kEdges[tag / 4 % kEdgeCount];
    }
    soft[loaded] = SoftExtended::FromBits(bits);
    hard[loaded] = HardExtended::FromBits(bits);
  }

  for (; size - at >= 2; at += 2) {
    const int op = data[at] % 8;
    const int to = data[at] / 8 % 8;
    const int a = data[at + 1] % 8;
    const int b = data[at + 1] / 8 % 8;
    SameComparisons(soft[a], soft[b], hard[a], hard[b]);
    SoftExtended s;
    HardExtended h;
    switch (op) {
      case 0: s = soft[a] + soft[b]; h = hard[a] + hard[b]; break;
      case 1: s = soft[a] - soft[b]; h = hard[a] - hard[b]; break;
      case 2: s = soft[a] * soft[b]; h = hard[a] * hard[b]; break;
      case 3: s = soft[a] / soft[b]; h = hard[a] / hard[b]; break;
      case 4: s = NearbyInt(soft[a]); h = NearbyInt(hard[a]); break;
      case 5:  // the store into a double and the load back
        s = static_cast<double>(soft[a]);
        h = static_cast<double>(hard[a]);
        break;
      case 6: s = -soft[a]; h = -hard[a]; break;
      default: s = Abs(soft[a]); h = Abs(hard[a]); break;
    }
    Same(s, h);
    soft[to] = s;
    hard[to] = h;
  }
  return 0;
}
