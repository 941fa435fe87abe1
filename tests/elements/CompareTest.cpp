// The comparison rule of ElIfElse, decided by the kind of the left value.
#include <cmath>
#include <limits>

#include "elements/Comparison.h"
#include "elements/ElementProbe.h"
#include "runtime/Cp1251.h"

namespace kv::test {
namespace {

// One case of the table: two values and the six expected outcomes, one letter per comparison code.
struct CompareRow {
  const char* name;
  // Its kind alone picks the rule Compare applies, so swapping left and right can change the
  // outcome, as "String 10 vs Integer 5" and an Integer-left row would differ.
  TData left;
  TData right;
  // Expected result for codes 0 (=), 1 (<), 2 (>), 3 (<=), 4 (>=), 5 (!=).
  const char* results;
};

// "T" / "F" per code, in code order.
const CompareRow kRows[] = {
    // Integer: the right value through AsInteger, signed 32-bit.
    {"Integer -1 vs Integer 1", Int(-1), Int(1), "FTFTFT"},
    {"Integer 2 vs Real 2.5 (rounds to 2)", Int(2), Real(2.5), "TFFTTF"},
    {"Integer 3 vs String 3abc", Int(3), Text("3abc"), "TFFTTF"},
    {"Integer 0 vs NULL (reads as 0)", Int(0), Null(), "TFFTTF"},
    {"Integer min vs Integer max", Int(-2147483647 - 1), Int(2147483647), "FTFTFT"},
    // String: exact for = and !=, ASCII-case-insensitive order otherwise.
    {"abc vs ABC", Text("abc"), Text("ABC"), "FFFTTT"},
    {"abc vs abd", Text("abc"), Text("abd"), "FTFTFT"},
    {"ab vs abc: shorter first", Text("ab"), Text("abc"), "FTFTFT"},
    {"B vs a", Text("B"), Text("a"), "FFTFTT"},
    {"[ vs a: a maps to A, below [", Text("["), Text("a"), "FFTFTT"},
    {"Cyrillic a vs A: no case folding", Text("а"_cp), Text("А"_cp), "FFTFTT"},
    {"Cyrillic ya vs Latin z: unsigned bytes", Text("я"_cp), Text("z"), "FFTFTT"},
    {"order stops at a zero byte", Text(std::string("a\0x", 3)), Text("a"), "FFFTTT"},
    {"String 10 vs Integer 5: as text", Text("10"), Int(5), "FTFTFT"},
    {"empty vs NULL (empty text)", Text(""), Null(), "TFFTTF"},
    {"String 0.3 vs Real 0.3: RealToText", Text("0.3"), Real(0.3), "TFFTTF"},
    // Real: the right value through AsReal, as binary64.
    {"Real 0.1+0.2 vs String 0.3 (reads as 0.30000000000000004)", Real(0.1 + 0.2), Text("0.3"),
     "TFFTTF"},
    {"Real 0.3 vs String 0.3", Real(0.3), Text("0.3"), "FTFTFT"},
    {"Real 1 vs NULL (0.0)", Real(1), Null(), "FFTFTT"},
    {"Real -0.0 vs Integer 0", Real(-0.0), Int(0), "TFFTTF"},
    {"Real NaN vs Real NaN", Real(std::numeric_limits<double>::quiet_NaN()),
     Real(std::numeric_limits<double>::quiet_NaN()), "FFFFFT"},
    // NULL: true exactly when the right value is NULL.
    {"NULL vs NULL", Null(), Null(), "TTTTTT"},
    {"NULL vs Integer 0", Null(), Int(0), "FFFFFF"},
    {"NULL vs empty text", Null(), Text(""), "FFFFFF"},
    // Other kinds: false.
    {"Break vs Break", Break(), Break(), "FFFFFF"},
    {"Array vs Array", [] { TData d; MakeArray(d, 1); return d; }(),
     [] { TData d; MakeArray(d, 1); return d; }(), "FFFFFF"},
};

// Each row is checked under all six codes. For "Integer -1 vs Integer 1" with "FTFTFT", code 1 (<)
// must be true, code 2 (>) false and code 5 (!=) true.
TEST(CompareTest, EveryCodeByKindOfLeft) {
  for (const CompareRow& row : kRows) {
    // The bound 5 is inclusive, so each results string must hold at least six letters.
    for (uint8_t code = 0; code <= 5; ++code) {
      // The trace names both the row and the code, so a failure points at a single letter of the
      // table.
      SCOPED_TRACE(std::string(row.name) + ", code " + std::to_string(code));
      // Only 'T' means true; any other letter expects false.
      EXPECT_EQ(Compare(row.left, row.right, code), row.results[code] == 'T');
    }
  }
}

TEST(CompareTest, UnknownCodeIsFalseExceptNullAgainstNull) {
  struct Row { const char* name; TData left, right; bool expected; };
  // Each pair is equal, so a false result comes from the unknown code, not from the values
  // differing.
  const Row rows[] = {
      {"Integer 1 vs 1", Int(1), Int(1), false},
      {"String a vs a", Text("a"), Text("a"), false},
      {"Real 1 vs 1", Real(1), Real(1), false},
      {"NULL vs NULL", Null(), Null(), true},
  };
  // 6 is the first code past the known ones and 255 the largest a uint8_t holds; 35 sits between
  // them.
  for (const Row& row : rows)
    for (uint8_t code : {uint8_t{6}, uint8_t{35}, uint8_t{255}}) {
      SCOPED_TRACE(std::string(row.name) + ", code " + std::to_string(code));
      EXPECT_EQ(Compare(row.left, row.right, code), row.expected);
    }
}

}  // namespace
}  // namespace kv::test
