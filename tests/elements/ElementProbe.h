// Test helpers for the computing and routing elements: a value point with a
// fixed answer, a receiver that logs what reaches it, and short builders
// of values and chains.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Core.h"
#include "runtime/ProcessState.h"
#include "runtime/Scheme.h"

namespace kv::test {

inline TData Null() { return TData{}; }
inline TData Int(int32_t v) { TData d; MakeInteger(d, v); return d; }
inline TData Text(std::string_view v) { TData d; MakeText(d, v); return d; }
inline TData Real(double v) { TData d; MakeReal(d, v); return d; }
inline TData Break() { TData d; d.kind = BreakKind; return d; }

// One value as "Integer 5", "String \"a\"", "Real 0.5", "NULL", ...; reals
// in the shortest text that reads back to the same binary64.
inline std::string DescribeOne(const TData& d) {
  switch (d.kind) {
    case IntegerKind: return "Integer " + std::to_string(d.integer);
    case StringKind: return "String \"" + d.text + "\"";
    case RealKind: {
      char buffer[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000  // emscripten's: no to_chars of a double
      // As to_chars: the fewest digits that read back, fixed unless the
      // exponent form is shorter.
      char fixed[400];
      for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, d.real);
        if (std::strtod(buffer, nullptr) == d.real) break;
      }
      for (int decimals = 0; decimals <= 340; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, d.real);
        if (std::strtod(fixed, nullptr) == d.real) break;
      }
      if (std::strlen(fixed) <= std::strlen(buffer)) return "Real " + std::string(fixed);
      char* end = buffer + std::strlen(buffer);
#else
      auto end = std::to_chars(buffer, buffer + sizeof buffer, d.real).ptr;
#endif
      return "Real " + std::string(buffer, end);
    }
    case ArrayKind: return "Array " + std::to_string(d.integer);
    default: {
      std::string name(KindName(static_cast<uint8_t>(d.kind & ~PendingMark)));
      return (d.kind & PendingMark) ? name + " (pending)" : name;
    }
  }
}

// The whole chain, values joined by ", ".
inline std::string Describe(const TData& d) {
  std::string text = DescribeOne(d);
  for (const TData* p = d.next; p != nullptr; p = p->next) text += ", " + DescribeOne(*p);
  return text;
}

// A value point that answers a fixed value (Break included).
struct Fixed : Element {
  explicit Fixed(TData answer = TData{}) : answer(std::move(answer)) {}
  void Answer(TData& data, uint16_t) { data = answer; }
  Link Read() { return Point<&Fixed::Answer>(this); }
  TData answer;
};

// A receiver that logs "<name>: <chain>" into a shared log.
struct Probe : Element {
  Probe(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void Take(TData& data, uint16_t) { log.push_back(name + ": " + Describe(data)); }
  Link In() { return Point<&Probe::Take>(this); }
  std::vector<std::string>& log;
  std::string name;
};

// Dispatch on, start-up list empty; back to the building state afterwards.
class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcess();
    EnableDispatch();
  }
  void TearDown() override { ResetProcess(); }

  std::vector<std::string> log;
};

}  // namespace kv::test
