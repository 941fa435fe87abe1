// Fuzzes TextToReal and RealToText: neither may crash, hang or give NaN
// for a text, and every text RealToText writes reads back to the same
// value within 15 significant digits.
//
// Input: the bytes as a text for TextToReal; the first 8 bytes, if there
// are that many, also as a binary64 for RealToText.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/Core.h"

namespace {

[[noreturn]] void Fail() { __builtin_trap(); }

// Fixed point only: an optional "-", digits, at most one "." that is
// neither first nor last, and no trailing zero after the point.
bool IsPlainDecimal(const std::string& text) {
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  size_t point = std::string::npos;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] == '.') {
      if (point != std::string::npos || k == i || k + 1 == text.size()) return false;
      point = k;
    } else if (text[k] < '0' || text[k] > '9') {
      return false;
    }
  }
  return point == std::string::npos || text.back() != '0';
}

void CheckRoundTrip(double x) {
  const std::string text = kv::RealToText(x);
  if (std::isnan(x)) {
    if (text != "NAN") Fail();
    return;
  }
  if (std::isinf(x)) {
    if (text != (x < 0 ? "-INF" : "INF")) Fail();
    return;
  }
  if (text.empty() || !IsPlainDecimal(text)) Fail();
  const double back = kv::TextToReal(text);
  // Near the top of the range the 15-digit text («179769313486232» and 294
  // zeros for the largest double) lies beyond binary64 and reads as infinity.
  if (std::isinf(back) && std::fabs(x) >= 1.797693134862315e308 && std::signbit(back) == std::signbit(x))
    return;
  // 15 digits bound the error by 1e-14 relative; below the normal range the
  // binary64 itself holds fewer digits, hence a few smallest steps of slack.
  const double slack = 1e-14 * std::fabs(x) + 128 * std::numeric_limits<double>::denorm_min();
  if (!(std::fabs(back - x) <= slack)) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double parsed = kv::TextToReal(text);
  if (std::isnan(parsed)) Fail();
  CheckRoundTrip(parsed);
  (void)kv::TextToInt(text);

  if (size >= sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckRoundTrip(x);
    kv::TData real;
    kv::MakeReal(real, x);
    // Out-of-range reals must round without undefined behaviour.
    const int32_t integer = kv::AsInteger(real);
    if (kv::AsIndex(real) != integer) Fail();
    if (!(std::fabs(x) < 0x1p63) && integer != 0) Fail();  // integer indefinite
  }
  return 0;
}
