// Every quantity and every unit the program converts, written once: what
// the screens show (tab caption, list name, row label), what the command
// line takes (ASCII symbol, aliases), the English name, the exact
// definition with the standard it comes from, and the factor or formula the
// screens' tables compute with. The screens' tables, the command line's
// names and `units`, and the tests' expected values are made from it; the
// manual pages, the bash completion and the README are checked against it.
//
// Texts the screens show are Windows-1251 ("..."_cp); aliases are UTF-8,
// since some (м², кгс/см²) have no Windows-1251 form; the rest is ASCII.
#pragma once

#include <span>
#include <string_view>

#include "runtime/Cp1251.h"

namespace kv {

// A further name of a unit on the command line, UTF-8: a symbol or
// notation, matched as written, or a whole word, matched in any case.
struct UnitAlias {
  constexpr UnitAlias(const char* text, bool word = false) : name(text), word(word) {}
  constexpr UnitAlias(std::string_view text, bool word) : name(text), word(word) {}
  std::string_view name;
  bool word;
};

// A whole word among the aliases.
constexpr UnitAlias Word(const char* text) { return UnitAlias(text, true); }

// A unit's exact definition: a reading x in the unit is (x - `offset`) ×
// `value` / `per` in the base unit; `offset` is 0 but for the temperature
// scales. Every figure is an exact decimal.
struct UnitDefinition {
  std::string_view value;
  std::string_view per = "1";
  std::string_view offset = {};  // affine units only
};

// The figure a screen's table computes with, as its table writes it.
// `in`: the factor to the screen's chain unit (bar, mm2, кал/сек) as the
// input list holds it, or for temperature the formula of the typed value
// "%1" in degrees Celsius. `out`: the factor from the chain unit to the
// unit's row (area: the divisor), "" where the row shows the chain value
// itself; for temperature the row's formula of the Celsius value "%1", or
// for kelvin the number added and for Réaumur the divisor.
struct TableFactor {
  std::string_view in;
  std::string_view out;
};

struct CatalogUnit {
  std::string_view listName;  // the unit list's item, Windows-1251 (may end in a blank)
  std::string_view rowLabel;  // the label of its result row, Windows-1251
  std::string_view fullName;  // its name in words, Windows-1251; "" when the list name is that
  std::string_view english;   // English name, ASCII
  std::string_view symbol;    // ASCII symbol the command line takes
  std::span<const UnitAlias> aliases;  // further names, in the order `units` lists them
  UnitDefinition exact;       // in the quantity's base unit
  TableFactor table;
  std::string_view source;    // the standard the definition comes from
  bool listNameIsWord = false;  // the list name is a whole word (any case)
  bool rowLabelIsWord = false;  // so is the row label
  bool symbolIsWord = false;    // so is the symbol
};

struct CatalogQuantity {
  std::string_view name;     // on the command line
  std::string_view caption;  // of its tab, Windows-1251
  std::string_view base;     // ASCII symbol of the unit the definitions are in
  std::span<const CatalogUnit> units;  // in the order of the unit list
  std::string_view lowest = {};  // the lowest reading there is, in the base unit; "" none
  std::string_view english = {};  // the caption of its tab in English, ASCII
};

// The standards the definitions are cited from.
namespace source {
inline constexpr std::string_view kSi = "SI Brochure, 9th ed. (BIPM 2019)";
inline constexpr std::string_view kSiAccepted =
    "SI Brochure, 9th ed. (BIPM 2019), Table 8; GOST 8.417-2002";
inline constexpr std::string_view kGost = "GOST 8.417-2002, Appendix A";
inline constexpr std::string_view kNist = "NIST SP 811 (2008), Appendix B";
inline constexpr std::string_view kGostNist =
    "GOST 8.417-2002, Appendix A; NIST SP 811 (2008), B.8";
}  // namespace source

namespace catalog {

// Pressure, in pascals; the screen computes through bar.
inline constexpr UnitAlias kMbarAliases[] = {"hPa", "гПа"};
inline constexpr UnitAlias kUbarAliases[] = {"µbar"};
inline constexpr UnitAlias kMmHgAliases[] = {"мм рт. ст."};
inline constexpr UnitAlias kMmH2OAliases[] = {"мм вод. ст."};
inline constexpr UnitAlias kMH2OAliases[] = {"м вод. ст."};
inline constexpr UnitAlias kKgfMm2Aliases[] = {"кгс/мм2"};
inline constexpr UnitAlias kKgfCm2Aliases[] = {"кгс/см2", "кгс/см²"};

inline constexpr CatalogUnit kPressureUnits[] = {
    {"бар"_cp, "бар"_cp, "", "bar", "bar", {}, {"100000"}, {"1", ""}, source::kSiAccepted, true,
     false, true},
    {"мбар"_cp, "мбар"_cp, "миллибар"_cp, "millibar", "mbar", kMbarAliases, {"100"},
     {"0.001", "1000"}, source::kSiAccepted},
    {"мкбар"_cp, "мкбар"_cp, "микробар"_cp, "microbar", "ubar", kUbarAliases, {"0.1"},
     {"0.000001", "1000000"}, source::kSiAccepted},
    {"Па"_cp, "Па"_cp, "паскаль"_cp, "pascal", "Pa", {}, {"1"}, {"0.00001", "100000"}, source::kSi},
    {"кПа"_cp, "кПа"_cp, "килопаскаль"_cp, "kilopascal", "kPa", {}, {"1000"}, {"0.01", "100"},
     source::kSi},
    {"МПа"_cp, "МПа"_cp, "мегапаскаль"_cp, "megapascal", "MPa", {}, {"1000000"}, {"10", "0.1"},
     source::kSi},
    {"мм.рт.ст."_cp, "мм.рт.ст."_cp, "миллиметр ртутного столба"_cp, "millimetre of mercury",
     "mmHg", kMmHgAliases, {"133.322387415"}, {"0.00133321956526376", "750.064"},
     source::kGostNist},
    {"ммВС"_cp, "ммВС"_cp, "миллиметр водяного столба"_cp, "millimetre of water", "mmH2O",
     kMmH2OAliases, {"9.80665"}, {"0.0000980661358019849", "10197.2"}, source::kGostNist},
    {"мВС"_cp, "мВС"_cp, "метр водяного столба"_cp, "metre of water", "mH2O", kMH2OAliases,
     {"9806.65"}, {"0.0980661358019849", "10.1972"}, source::kGostNist},
    {"кг/мм2"_cp, "кг/мм2"_cp, "килограмм-сила на квадратный миллиметр"_cp,
     "kilogram-force per square millimetre", "kgf/mm2", kKgfMm2Aliases, {"9806650"},
     {"98.0661358019849", "0.0101972"}, source::kGostNist},
    {"кг/см2"_cp, "кг/см2"_cp, "килограмм-сила на квадратный сантиметр"_cp,
     "kilogram-force per square centimetre", "kgf/cm2", kKgfCm2Aliases, {"98066.5"},
     {"0.980661358019849", "1.01972"}, source::kGostNist},
    {"атм"_cp, "атм"_cp, "физическая атмосфера"_cp, "standard atmosphere", "atm", {}, {"101325"},
     {"1.01325027383089", "0.986923"}, source::kGostNist, true, false, true},
};

// Temperature, in degrees Celsius: °F = °С × 1.8 + 32, K = °С + 273.15,
// °Ra = (°С + 273.15) × 1.8, °Ré = °С × 0.8.
inline constexpr UnitAlias kCelsiusAliases[] = {"°C", "C"};
inline constexpr UnitAlias kFahrenheitAliases[] = {"°F"};
inline constexpr UnitAlias kKelvinAliases[] = {"К"};  // the Cyrillic letter

inline constexpr CatalogUnit kTemperatureUnits[] = {
    // the row label ends in the Cyrillic Es
    {"градус Цельсия"_cp, "°С"_cp, "", "degree Celsius", "degC", kCelsiusAliases, {"1"},
     {"%1", "%1"}, source::kSi, true, false, true},
    {"градус Фаренгейта"_cp, "F", "", "degree Fahrenheit", "degF", kFahrenheitAliases,
     {"1", "1.8", "32"}, {"(5 / 9) * (%1 - 32)", "9 / 5 * %1 + 32"}, source::kNist, true, false,
     true},
    // the symbol is the row label itself
    {"градус Кельвина"_cp, "K", "", "kelvin", "K", kKelvinAliases, {"1", "1", "273.15"},
     {"%1 - 273.16", "273.16"}, source::kSi, true},
    {"градус Ранкина"_cp, "Ранкина"_cp, "", "degree Rankine", "degRa", {}, {"1", "1.8", "491.67"},
     {"(5 / 9) * (%1 - 459.7 - 32)", "(9 / 5) * %1 + 32 + 459.7"}, source::kNist, true, true, true},
    {"градус Реомюра"_cp, "°R"_cp, "", "degree Reaumur", "degRe", {}, {"1", "0.8"},
     {"%1 * 1.25", "1.25"}, source::kGost, true, false, true},
};

// Area, in square metres; the screen computes through square millimetres.
inline constexpr UnitAlias kMm2Aliases[] = {"мм²"};
inline constexpr UnitAlias kCm2Aliases[] = {"см²"};
inline constexpr UnitAlias kM2Aliases[] = {"м²"};
inline constexpr UnitAlias kKm2Aliases[] = {"км²"};
inline constexpr UnitAlias kAreAliases[] = {Word("сотка")};

inline constexpr CatalogUnit kAreaUnits[] = {
    {"квадратный миллиметр"_cp, "мм2"_cp, "", "square millimetre", "mm2", kMm2Aliases, {"0.000001"},
     {"1", ""}, source::kSi, true},
    {"квадратный сантиметр"_cp, "см2"_cp, "", "square centimetre", "cm2", kCm2Aliases, {"0.0001"},
     {"100", "100"}, source::kSi, true},
    {"квадратный метр"_cp, "м2"_cp, "", "square metre", "m2", kM2Aliases, {"1"},
     {"1000000", "1000000"}, source::kSi, true},
    // the list name ends with a blank
    {"квадратный километр "_cp, "км2"_cp, "", "square kilometre", "km2", kKm2Aliases, {"1000000"},
     {"1000000000000", "1000000000000"}, source::kSi, true},
    {"ар (сотка)"_cp, "а"_cp, "ар"_cp, "are", "a", kAreAliases, {"100"}, {"100000000", "100000000"},
     source::kGost, true},
    {"гектар"_cp, "га"_cp, "", "hectare", "ha", {}, {"10000"}, {"10000000000", "10000000000"},
     source::kSiAccepted, true},
};

// Power, in watts; the screen computes through кал/сек, the international
// table calorie being 4.1868 J. The factors to кал/сек are the lines of the
// text resource "Str1"; for the hour-based joule units the table takes one
// кал/сек as 15072.5 Дж/час, not 15072.48.
inline constexpr UnitAlias kCalPerSecondAliases[] = {"кал/с"};
inline constexpr UnitAlias kKcalPerSecondAliases[] = {"ккал/с"};
inline constexpr UnitAlias kGcalPerHourAliases[] = {"Гкал/ч"};
inline constexpr UnitAlias kJoulePerSecondAliases[] = {"Дж/с"};
inline constexpr UnitAlias kJoulePerHourAliases[] = {"Дж/ч"};
inline constexpr UnitAlias kKilojoulePerHourAliases[] = {"кДж/ч"};

inline constexpr CatalogUnit kPowerUnits[] = {
    {"кал/сек"_cp, "кал/сек"_cp, "калория в секунду"_cp, "calorie per second", "cal/s",
     kCalPerSecondAliases, {"4.1868"}, {"1", "1"}, source::kGostNist},
    {"кал/мин"_cp, "кал/мин"_cp, "калория в минуту"_cp, "calorie per minute", "cal/min", {},
     {"4.1868", "60"}, {"0.0166666666666666666666666667", "60"}, source::kGostNist},
    {"ккал/сек"_cp, "ккал/сек"_cp, "килокалория в секунду"_cp, "kilocalorie per second", "kcal/s",
     kKcalPerSecondAliases, {"4186.8"}, {"1000", "0.001"}, source::kGostNist},
    {"ккал/мин"_cp, "ккал/мин"_cp, "килокалория в минуту"_cp, "kilocalorie per minute", "kcal/min",
     {}, {"4186.8", "60"}, {"16.666666666666666666666666667", "0.06"}, source::kGostNist},
    {"Гкал/час"_cp, "Гкал/час"_cp, "гигакалория в час"_cp, "gigacalorie per hour", "Gcal/h",
     kGcalPerHourAliases, {"1163000"}, {"277777.77777777777777777777778", "0.0000036"},
     source::kGostNist},
    {"Вт"_cp, "Вт"_cp, "ватт"_cp, "watt", "W", {}, {"1"},
     {"0.2388458966274959396197573326", "4.1868"}, source::kSi},
    {"кВт"_cp, "кВт"_cp, "киловатт"_cp, "kilowatt", "kW", {}, {"1000"},
     {"238.84589662749593961975733257", "0.0041868"}, source::kSi},
    {"МВт"_cp, "МВт"_cp, "мегаватт"_cp, "megawatt", "MW", {}, {"1000000"},
     {"238845.89662749593961975733257", "0.0000041868"}, source::kSi},
    {"Дж/сек"_cp, "Дж/сек"_cp, "джоуль в секунду"_cp, "joule per second", "J/s",
     kJoulePerSecondAliases, {"1"}, {"0.2388458966274959396197573326", "4.1868"}, source::kSi},
    {"Дж/мин"_cp, "Дж/мин"_cp, "джоуль в минуту"_cp, "joule per minute", "J/min", {}, {"1", "60"},
     {"0.0039807649437915989936626222", "251.208"}, source::kSi},
    {"Дж/час"_cp, "Дж/час"_cp, "джоуль в час"_cp, "joule per hour", "J/h", kJoulePerHourAliases,
     {"1", "3600"}, {"0.0000663459943605904793498093", "15072.5"}, source::kSi},
    {"кДж/час"_cp, "кДж/час"_cp, "килоджоуль в час"_cp, "kilojoule per hour", "kJ/h",
     kKilojoulePerHourAliases, {"1000", "3600"}, {"0.0663459943605904793498092553", "15.0725"},
     source::kSi},
};

inline constexpr CatalogQuantity kPressure = {"pressure", "Давление"_cp, "Pa", kPressureUnits, {},
                                              "Pressure"};
// Nothing is colder than absolute zero, −273.15 °С (SI Brochure, 2.3.1).
inline constexpr CatalogQuantity kTemperature = {"temperature", "Температура"_cp, "degC",
                                                 kTemperatureUnits, "-273.15", "Temperature"};
inline constexpr CatalogQuantity kArea = {"area", "Площадь"_cp, "m2", kAreaUnits, {}, "Area"};
inline constexpr CatalogQuantity kPower = {"power", "Мощность"_cp, "W", kPowerUnits, {}, "Power"};

}  // namespace catalog

// Every quantity, in the order of the main window's tabs.
inline constexpr const CatalogQuantity* kQuantities[] = {
    &catalog::kPressure, &catalog::kTemperature, &catalog::kArea, &catalog::kPower};

// A decimal text as the nearest double, for tables made at compile time
// (where a text it cannot take stops the build): at most 15
// significant digits and at most 22 after the point, so that the digits
// and the power of ten are both exact doubles and one division rounds.
constexpr double DecimalNumber(std::string_view text) {
  double digits = 0;
  double scale = 1;
  bool point = false;
  int significant = 0;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') throw "not a decimal";
    if (digits > 0 || c != '0') ++significant;
    digits = digits * 10 + (c - '0');
    if (point) scale *= 10;
  }
  if (significant > 15 || scale > 1e22) throw "not exact as a double";
  return digits / scale;
}

}  // namespace kv
