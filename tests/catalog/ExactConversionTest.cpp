// Conversion from the exact definitions: every pair of units of every
// quantity against exact-pairs.txt, which exact_pairs.py works out with
// Python's fractions from the catalog alone; the faults the tables' factors
// show, mended; the lowest reading of temperature.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "screens/ExactConversion.h"
#include "screens/UnitCatalog.h"

namespace kv::test {
namespace {

// Linear search of kEveryQuantity by exact name. It returns nullptr when no quantity has that
// name, and the caller turns that into a failed ASSERT that prints the table line.
const CatalogQuantity* QuantityNamed(std::string_view name) {
  for (const CatalogQuantity* quantity : kEveryQuantity)
    if (quantity->name == name) return quantity;
  return nullptr;
}

// Looks for the symbol within this one quantity only, so a symbol that belongs to another quantity
// is not found. It returns a pointer into quantity.units, or nullptr when the symbol is absent.
const CatalogUnit* UnitOf(const CatalogQuantity& quantity, std::string_view symbol) {
  for (const CatalogUnit& unit : quantity.units)
    if (unit.symbol == symbol) return &unit;
  return nullptr;
}

// A double written as Python's float.hex() writes it: [-]0xH.HHHp±D.
double FromHex(const std::string& text) {
  size_t at = 0;
  // The cursor `at` moves through an optional '-', the "0x" prefix, hex digits with at most one
  // point, then 'p' and a signed decimal power of two.
  const bool negative = text[0] == '-';
  if (negative) ++at;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void. A bad prefix is reported and parsing goes on.
  EXPECT_EQ(text.substr(at, 2), "0x") << text;
  at += 2;
  // All hex digits build one integer, and each digit after the point lowers the binary exponent by
  // 4. Example: "0x1.8p+1" gives digits 0x18 = 24, exponent -4 and power 1, so ldexp(24, -3) = 3.
  uint64_t digits = 0;
  int exponent = 0;
  bool point = false;
  for (; at < text.size() && text[at] != 'p'; ++at) {
    const char c = text[at];
    if (c == '.') {
      point = true;
      continue;
    }
    // Only lower-case letters a-f are handled, which is how float.hex() writes them.
    const int digit = c <= '9' ? c - '0' : c - 'a' + 10;
    digits = digits * 16 + static_cast<uint64_t>(digit);
    if (point) exponent -= 4;
  }
  int power = 0;
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for from_chars
  // to read as a negative power.
  const auto [end, fault] =
      std::from_chars(text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0),
                      text.data() + text.size(), power);
  EXPECT_TRUE(fault == std::errc() && end == text.data() + text.size()) << text;
  // float.hex() writes one leading digit and at most thirteen hex digits, so the integer fits a
  // double's 53 bits and ldexp scales it exactly. The parsed value is therefore bit for bit the
  // one Python wrote.
  const double magnitude = std::ldexp(static_cast<double>(digits), exponent + power);
  return negative ? -magnitude : magnitude;
}

// Every pair of units of every quantity, each at a few readings, gives the
// double nearest the exact value, bit for bit.
TEST(ExactConversion, EveryPairIsTheNearestDoubleOfTheExactValue) {
  // KVALON_SOURCE_DIR comes from the build, so the test reads the table kept in the source tree
  // next to exact_pairs.py.
  std::ifstream file(std::string(KVALON_SOURCE_DIR) + "/tests/catalog/exact-pairs.txt");
  ASSERT_TRUE(file);
  // Each (quantity, from, to) seen is recorded, to check afterwards that the table leaves out no
  // pair.
  std::set<std::tuple<std::string, std::string, std::string>> covered;
  std::string line;
  int checked = 0;
  while (std::getline(file, line)) {
    // Blank lines and lines starting with '#' are not data.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    // Six tab-separated fields. `reading` is the decimal text, kept only for people reading the
    // file; the hex fields carry the exact doubles.
    std::string quantityName, from, to, reading, readingHex, expected;
    std::getline(fields, quantityName, '\t');
    std::getline(fields, from, '\t');
    std::getline(fields, to, '\t');
    std::getline(fields, reading, '\t');
    std::getline(fields, readingHex, '\t');
    std::getline(fields, expected, '\t');
    const CatalogQuantity* quantity = QuantityNamed(quantityName);
    ASSERT_NE(quantity, nullptr) << line;
    const CatalogUnit* fromUnit = UnitOf(*quantity, from);
    const CatalogUnit* toUnit = UnitOf(*quantity, to);
    ASSERT_TRUE(fromUnit != nullptr && toUnit != nullptr) << line;
    // The input is taken from its hex form, so it is exactly the double exact_pairs.py converted.
    const double x = FromHex(readingHex);
    const double want = FromHex(expected);
    const double got = ConvertExactly(*fromUnit, *toUnit, x);
    // EXPECT_EQ on doubles compares exactly, with no tolerance.
    EXPECT_EQ(got, want) << line;
    covered.insert({quantityName, from, to});
    ++checked;
  }
  // Keeps an empty or comment-only file from passing with nothing checked.
  EXPECT_GT(checked, 0);
  // Every ordered pair must be covered, including a unit to itself. A unit added to the catalog
  // without the table being regenerated fails here, with a message saying which script to run.
  for (const CatalogQuantity* quantity : kEveryQuantity)
    for (const CatalogUnit& from : quantity->units)
      for (const CatalogUnit& to : quantity->units)
        EXPECT_TRUE(covered.count({std::string(quantity->name), std::string(from.symbol),
                                   std::string(to.symbol)}))
            << quantity->name << " " << from.symbol << " -> " << to.symbol
            << ": run tests/catalog/exact_pairs.py";
}

// The results a new user met as faults of the tables' six-digit factors.
TEST(ExactConversion, TheDefinitionsGiveTheRoundFigures) {
  // Each row gives a quantity, two unit symbols, a reading and the exact double the definitions
  // give.
  const struct {
    const CatalogQuantity& quantity;
    const char* from;
    const char* to;
    double x;
    double want;
  } cases[] = {
      {catalog::kPower, "W", "J/h", 1, 3600},
      {catalog::kPower, "Gcal/h", "kW", 1, 1163},
      {catalog::kPressure, "kgf/cm2", "kPa", 1, 98.0665},
      {catalog::kPressure, "atm", "Pa", 1, 101325},
      {catalog::kPressure, "mmHg", "Pa", 1, 133.322387415},
      {catalog::kTemperature, "degC", "K", 0, 273.15},
      {catalog::kTemperature, "K", "degRa", 0, 0},
      {catalog::kTemperature, "degRa", "K", 0, 0},
      {catalog::kTemperature, "K", "degF", 0, -459.67},
      {catalog::kTemperature, "degF", "degC", -40, -40},
      {catalog::kTemperature, "degC", "degRe", 100, 80},
      {catalog::kArea, "ha", "m2", 1, 10000},
  };
  // UnitOf is dereferenced without a check, so every symbol in the rows must exist in its
  // quantity.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(ConvertExactly(*UnitOf(c.quantity, c.from), *UnitOf(c.quantity, c.to), c.x),
              c.want);
  }
}

// Nothing is below absolute zero, in whichever scale it is read; other
// quantities have no lowest reading.
TEST(ExactConversion, BelowAbsoluteZeroIsKnownInEveryScale) {
  // `below` is what BelowLowest must answer. Absolute zero itself in each scale is not below,
  // while a reading just under it is. NaN and a huge reading are not below.
  const struct {
    const char* unit;
    double x;
    bool below;
  } cases[] = {
      {"degC", -273.15, false}, {"degC", -273.16, true}, {"K", 0, false},
      {"K", -0.001, true},      {"degF", -459.67, false}, {"degF", -459.68, true},
      {"degRa", 0, false},      {"degRa", -1e-9, true},   {"degRe", -218.52, false},
      {"degRe", -218.53, true}, {"degC", 1e300, false},   {"degC", NAN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.x));
    EXPECT_EQ(BelowLowest(catalog::kTemperature, *UnitOf(catalog::kTemperature, c.unit), c.x),
              c.below);
  }
  // Pressure has no lowest reading, so even -1e9 in its first unit is not below.
  EXPECT_FALSE(BelowLowest(catalog::kPressure, catalog::kPressureUnits[0], -1e9));
}

}  // namespace
}  // namespace kv::test
