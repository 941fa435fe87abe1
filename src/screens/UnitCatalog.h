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

#include <algorithm>
#include <array>
#include <iterator>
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
  std::string_view caption;  // of its tab, or its item in a list of quantities, Windows-1251
  std::string_view english;  // its caption in English, ASCII
  std::string_view base;     // ASCII symbol of the unit the definitions are in
  std::span<const CatalogUnit> units;  // in the order of the unit list
  std::string_view lowest = {};  // the lowest reading there is, in the base unit; "" none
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
inline constexpr std::string_view kTce =
    "7 Gcal (IT calorie): the tonne of coal equivalent of Russian energy statistics (Rosstat)";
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

inline constexpr CatalogQuantity kPressure = {"pressure", "Давление"_cp, "Pressure", "Pa",
                                              kPressureUnits};
// Nothing is colder than absolute zero, −273.15 °С (SI Brochure, 2.3.1).
inline constexpr CatalogQuantity kTemperature = {"temperature", "Температура"_cp, "Temperature",
                                                 "degC", kTemperatureUnits, "-273.15"};
inline constexpr CatalogQuantity kArea = {"area", "Площадь"_cp, "Area", "m2", kAreaUnits};
inline constexpr CatalogQuantity kPower = {"power", "Мощность"_cp, "Power", "W", kPowerUnits};

// The further quantities, one block each. Their screens compute from the
// exact definitions alone: no table of theirs gives a factor.

// Length, in metres; the inch, foot, yard and mile are those of the
// international yard of 1959 (0.9144 m).
inline constexpr UnitAlias kMicrometreAliases[] = {"µm", "мкм"};
inline constexpr UnitAlias kInchAliases[] = {Word("inch")};
inline constexpr UnitAlias kFootAliases[] = {Word("foot"), Word("feet")};
inline constexpr UnitAlias kYardAliases[] = {Word("yard")};
inline constexpr UnitAlias kMileAliases[] = {Word("mile")};
inline constexpr UnitAlias kNauticalMileAliases[] = {Word("морская миля"), Word("nautical mile")};

inline constexpr CatalogUnit kLengthUnits[] = {
    {"м"_cp, "м"_cp, "метр"_cp, "metre", "m", {}, {"1"}, {}, source::kSi},
    {"км"_cp, "км"_cp, "километр"_cp, "kilometre", "km", {}, {"1000"}, {}, source::kSi},
    {"см"_cp, "см"_cp, "сантиметр"_cp, "centimetre", "cm", {}, {"0.01"}, {}, source::kSi},
    {"мм"_cp, "мм"_cp, "миллиметр"_cp, "millimetre", "mm", {}, {"0.001"}, {}, source::kSi},
    {"мкм"_cp, "мкм"_cp, "микрометр"_cp, "micrometre", "um", kMicrometreAliases, {"0.000001"}, {},
     source::kSi},
    {"дюйм"_cp, "дюйм"_cp, "", "inch", "in", kInchAliases, {"0.0254"}, {}, source::kNist, true,
     true},
    {"фут"_cp, "фут"_cp, "", "foot", "ft", kFootAliases, {"0.3048"}, {}, source::kNist, true, true},
    {"ярд"_cp, "ярд"_cp, "", "yard", "yd", kYardAliases, {"0.9144"}, {}, source::kNist, true, true},
    {"миля"_cp, "миля"_cp, "", "mile", "mi", kMileAliases, {"1609.344"}, {}, source::kNist, true,
     true},
    {"мор. миля"_cp, "мор. миля"_cp, "морская миля"_cp, "nautical mile", "nmi",
     kNauticalMileAliases, {"1852"}, {}, source::kGostNist},
};

// Mass, in kilograms; the pound is the avoirdupois pound, 0.45359237 kg.
inline constexpr UnitAlias kPoundAliases[] = {Word("pound")};
inline constexpr UnitAlias kOunceAliases[] = {Word("ounce")};
inline constexpr UnitAlias kShortTonAliases[] = {Word("короткая тонна"), Word("short ton")};
inline constexpr UnitAlias kLongTonAliases[] = {Word("длинная тонна"), Word("long ton")};

inline constexpr CatalogUnit kMassUnits[] = {
    {"кг"_cp, "кг"_cp, "килограмм"_cp, "kilogram", "kg", {}, {"1"}, {}, source::kSi},
    {"г"_cp, "г"_cp, "грамм"_cp, "gram", "g", {}, {"0.001"}, {}, source::kSi},
    {"мг"_cp, "мг"_cp, "миллиграмм"_cp, "milligram", "mg", {}, {"0.000001"}, {}, source::kSi},
    {"т"_cp, "т"_cp, "тонна"_cp, "tonne", "t", {}, {"1000"}, {}, source::kSiAccepted},
    {"ц"_cp, "ц"_cp, "центнер"_cp, "centner", "q", {}, {"100"}, {}, source::kGost},
    {"фунт"_cp, "фунт"_cp, "", "pound", "lb", kPoundAliases, {"0.45359237"}, {}, source::kNist,
     true, true},
    {"унция"_cp, "унция"_cp, "", "ounce", "oz", kOunceAliases, {"0.028349523125"}, {},
     source::kNist, true, true},
    {"кор. тонна"_cp, "кор. т"_cp, "короткая тонна"_cp, "short ton", "ston", kShortTonAliases,
     {"907.18474"}, {}, source::kNist},
    {"длин. тонна"_cp, "длин. т"_cp, "длинная тонна"_cp, "long ton", "lton", kLongTonAliases,
     {"1016.0469088"}, {}, source::kNist},
};

// Volume, in cubic metres; the US gallon is 231 cubic inches, the imperial
// gallon 4.54609 litres, the oil barrel 42 US gallons.
inline constexpr UnitAlias kM3Aliases[] = {"м³", "m³"};
inline constexpr UnitAlias kLitreAliases[] = {"L", Word("литр")};
inline constexpr UnitAlias kMillilitreAliases[] = {"mL"};
inline constexpr UnitAlias kCm3Aliases[] = {"см³", "cm³", "cc"};
inline constexpr UnitAlias kDm3Aliases[] = {"дм³", "dm³"};
inline constexpr UnitAlias kUsGallonAliases[] = {"gal_us", Word("галлон")};
inline constexpr UnitAlias kUkGallonAliases[] = {"gal_uk"};
inline constexpr UnitAlias kBarrelAliases[] = {Word("баррель")};
inline constexpr UnitAlias kFt3Aliases[] = {"фут³", "ft³", "cu ft"};
inline constexpr UnitAlias kIn3Aliases[] = {"дюйм³", "in³", "cu in"};

inline constexpr CatalogUnit kVolumeUnits[] = {
    {"м3"_cp, "м3"_cp, "кубический метр"_cp, "cubic metre", "m3", kM3Aliases, {"1"}, {},
     source::kSi},
    {"л"_cp, "л"_cp, "литр"_cp, "litre", "l", kLitreAliases, {"0.001"}, {}, source::kSiAccepted},
    {"мл"_cp, "мл"_cp, "миллилитр"_cp, "millilitre", "ml", kMillilitreAliases, {"0.000001"}, {},
     source::kSiAccepted},
    {"см3"_cp, "см3"_cp, "кубический сантиметр"_cp, "cubic centimetre", "cm3", kCm3Aliases,
     {"0.000001"}, {}, source::kSi},
    {"дм3"_cp, "дм3"_cp, "кубический дециметр"_cp, "cubic decimetre", "dm3", kDm3Aliases,
     {"0.001"}, {}, source::kSi},
    {"галлон США"_cp, "гал США"_cp, "галлон США"_cp, "US gallon", "gal", kUsGallonAliases,
     {"0.003785411784"}, {}, source::kNist},
    {"галлон брит."_cp, "гал брит."_cp, "галлон британский"_cp, "imperial gallon", "gal_imp",
     kUkGallonAliases, {"0.00454609"}, {}, source::kNist},
    {"баррель нефт."_cp, "барр."_cp, "баррель нефтяной"_cp, "oil barrel", "bbl", kBarrelAliases,
     {"0.158987294928"}, {}, source::kNist},
    {"фут3"_cp, "фут3"_cp, "кубический фут"_cp, "cubic foot", "ft3", kFt3Aliases,
     {"0.028316846592"}, {}, source::kNist},
    {"дюйм3"_cp, "дюйм3"_cp, "кубический дюйм"_cp, "cubic inch", "in3", kIn3Aliases,
     {"0.000016387064"}, {}, source::kNist},
};

// Volume flow, in cubic metres per second.
inline constexpr UnitAlias kM3PerSecondAliases[] = {"м³/с", "m³/s"};
inline constexpr UnitAlias kM3PerHourAliases[] = {"м³/ч", "m³/h"};
inline constexpr UnitAlias kM3PerDayAliases[] = {"м³/сут", "m³/d"};
inline constexpr UnitAlias kGpmAliases[] = {"gal/min"};
inline constexpr UnitAlias kCfmAliases[] = {"ft3/min", "фут³/мин"};

inline constexpr CatalogUnit kVolumeFlowUnits[] = {
    {"м3/с"_cp, "м3/с"_cp, "кубический метр в секунду"_cp, "cubic metre per second", "m3/s",
     kM3PerSecondAliases, {"1"}, {}, source::kSi},
    {"м3/ч"_cp, "м3/ч"_cp, "кубический метр в час"_cp, "cubic metre per hour", "m3/h",
     kM3PerHourAliases, {"1", "3600"}, {}, source::kSiAccepted},
    {"м3/сут"_cp, "м3/сут"_cp, "кубический метр в сутки"_cp, "cubic metre per day", "m3/d",
     kM3PerDayAliases, {"1", "86400"}, {}, source::kSiAccepted},
    {"л/с"_cp, "л/с"_cp, "литр в секунду"_cp, "litre per second", "l/s", {}, {"0.001"}, {},
     source::kSiAccepted},
    {"л/мин"_cp, "л/мин"_cp, "литр в минуту"_cp, "litre per minute", "l/min", {}, {"0.001", "60"},
     {}, source::kSiAccepted},
    {"л/ч"_cp, "л/ч"_cp, "литр в час"_cp, "litre per hour", "l/h", {}, {"0.001", "3600"}, {},
     source::kSiAccepted},
    {"галлон США/мин"_cp, "гал/мин"_cp, "галлон США в минуту"_cp, "US gallon per minute", "gpm",
     kGpmAliases, {"0.003785411784", "60"}, {}, source::kNist},
    {"фут3/мин"_cp, "фут3/мин"_cp, "кубический фут в минуту"_cp, "cubic foot per minute", "cfm",
     kCfmAliases, {"0.028316846592", "60"}, {}, source::kNist},
    {"баррель/сут"_cp, "барр./сут"_cp, "баррель нефтяной в сутки"_cp, "oil barrel per day",
     "bbl/d", {}, {"0.158987294928", "86400"}, {}, source::kNist},
};

// Mass flow, in kilograms per second.
inline constexpr CatalogUnit kMassFlowUnits[] = {
    {"кг/с"_cp, "кг/с"_cp, "килограмм в секунду"_cp, "kilogram per second", "kg/s", {}, {"1"}, {},
     source::kSi},
    {"кг/ч"_cp, "кг/ч"_cp, "килограмм в час"_cp, "kilogram per hour", "kg/h", {}, {"1", "3600"},
     {}, source::kSiAccepted},
    {"т/ч"_cp, "т/ч"_cp, "тонна в час"_cp, "tonne per hour", "t/h", {}, {"1000", "3600"}, {},
     source::kSiAccepted},
    {"т/сут"_cp, "т/сут"_cp, "тонна в сутки"_cp, "tonne per day", "t/d", {}, {"1000", "86400"}, {},
     source::kSiAccepted},
    {"г/с"_cp, "г/с"_cp, "грамм в секунду"_cp, "gram per second", "g/s", {}, {"0.001"}, {},
     source::kSi},
    {"фунт/с"_cp, "фунт/с"_cp, "фунт в секунду"_cp, "pound per second", "lb/s", {},
     {"0.45359237"}, {}, source::kNist},
    {"фунт/ч"_cp, "фунт/ч"_cp, "фунт в час"_cp, "pound per hour", "lb/h", {},
     {"0.45359237", "3600"}, {}, source::kNist},
};

// Speed, in metres per second.
inline constexpr UnitAlias kKnotAliases[] = {Word("knot"), "kt"};

inline constexpr CatalogUnit kSpeedUnits[] = {
    {"м/с"_cp, "м/с"_cp, "метр в секунду"_cp, "metre per second", "m/s", {}, {"1"}, {},
     source::kSi},
    {"км/ч"_cp, "км/ч"_cp, "километр в час"_cp, "kilometre per hour", "km/h", {},
     {"1000", "3600"}, {}, source::kSiAccepted},
    {"м/мин"_cp, "м/мин"_cp, "метр в минуту"_cp, "metre per minute", "m/min", {}, {"1", "60"}, {},
     source::kSiAccepted},
    {"фут/с"_cp, "фут/с"_cp, "фут в секунду"_cp, "foot per second", "ft/s", {}, {"0.3048"}, {},
     source::kNist},
    {"миля/ч"_cp, "миля/ч"_cp, "миля в час"_cp, "mile per hour", "mph", {}, {"1609.344", "3600"},
     {}, source::kNist},
    {"узел"_cp, "узел"_cp, "", "knot", "kn", kKnotAliases, {"1852", "3600"}, {}, source::kGostNist,
     true, true},
};

// Force, in newtons; the kilogram-force and the pound-force are the weights
// of a kilogram and of a pound under standard gravity, 9.80665 m/s2.
inline constexpr UnitAlias kKgfAliases[] = {"кГ"};

inline constexpr CatalogUnit kForceUnits[] = {
    {"Н"_cp, "Н"_cp, "ньютон"_cp, "newton", "N", {}, {"1"}, {}, source::kSi},
    {"кН"_cp, "кН"_cp, "килоньютон"_cp, "kilonewton", "kN", {}, {"1000"}, {}, source::kSi},
    {"МН"_cp, "МН"_cp, "меганьютон"_cp, "meganewton", "MN", {}, {"1000000"}, {}, source::kSi},
    {"дин"_cp, "дин"_cp, "дина"_cp, "dyne", "dyn", {}, {"0.00001"}, {}, source::kGostNist},
    {"кгс"_cp, "кгс"_cp, "килограмм-сила"_cp, "kilogram-force", "kgf", kKgfAliases, {"9.80665"},
     {}, source::kGostNist},
    {"тс"_cp, "тс"_cp, "тонна-сила"_cp, "tonne-force", "tf", {}, {"9806.65"}, {}, source::kGost},
    {"фунт-сила"_cp, "фунт-сила"_cp, "", "pound-force", "lbf", {}, {"4.4482216152605"}, {},
     source::kNist, true},
};

// Torque, in newton metres.
inline constexpr UnitAlias kNewtonMetreAliases[] = {"Н*м", "N·m", "Nm"};
inline constexpr UnitAlias kKilonewtonMetreAliases[] = {"кН*м", "kN·m", "kNm"};
inline constexpr UnitAlias kKgfMetreAliases[] = {"кгс*м", "kgf·m"};
inline constexpr UnitAlias kKgfCentimetreAliases[] = {"кгс*см", "kgf·cm"};
inline constexpr UnitAlias kLbfFootAliases[] = {"lbf·ft", "ft*lbf"};
inline constexpr UnitAlias kLbfInchAliases[] = {"lbf·in", "in*lbf"};

inline constexpr CatalogUnit kTorqueUnits[] = {
    {"Н·м"_cp, "Н·м"_cp, "ньютон-метр"_cp, "newton metre", "N*m", kNewtonMetreAliases, {"1"}, {},
     source::kSi},
    {"кН·м"_cp, "кН·м"_cp, "килоньютон-метр"_cp, "kilonewton metre", "kN*m",
     kKilonewtonMetreAliases, {"1000"}, {}, source::kSi},
    {"кгс·м"_cp, "кгс·м"_cp, "килограмм-сила-метр"_cp, "kilogram-force metre", "kgf*m",
     kKgfMetreAliases, {"9.80665"}, {}, source::kGostNist},
    {"кгс·см"_cp, "кгс·см"_cp, "килограмм-сила-сантиметр"_cp, "kilogram-force centimetre",
     "kgf*cm", kKgfCentimetreAliases, {"0.0980665"}, {}, source::kGostNist},
    {"фунт-сила·фут"_cp, "фунт-с·фут"_cp, "фунт-сила-фут"_cp, "pound-force foot", "lbf*ft",
     kLbfFootAliases, {"1.3558179483314004"}, {}, source::kNist},
    {"фунт-сила·дюйм"_cp, "фунт-с·дюйм"_cp, "фунт-сила-дюйм"_cp, "pound-force inch", "lbf*in",
     kLbfInchAliases, {"0.1129848290276167"}, {}, source::kNist},
};

// Energy, work and heat, in joules; the calorie is the international table
// calorie, 4.1868 J, the BTU the international table one, and a tonne of
// coal equivalent (условное топливо) is 7 Gcal.
inline constexpr UnitAlias kKwhAliases[] = {"кВт*ч", "kW·h", "kW*h"};
inline constexpr UnitAlias kMwhAliases[] = {"МВт*ч", "MW·h", "MW*h"};
inline constexpr UnitAlias kBtuAliases[] = {"Btu"};
inline constexpr UnitAlias kTceAliases[] = {"т у.т.", "тут"};

inline constexpr CatalogUnit kEnergyUnits[] = {
    {"Дж"_cp, "Дж"_cp, "джоуль"_cp, "joule", "J", {}, {"1"}, {}, source::kSi},
    {"кДж"_cp, "кДж"_cp, "килоджоуль"_cp, "kilojoule", "kJ", {}, {"1000"}, {}, source::kSi},
    {"МДж"_cp, "МДж"_cp, "мегаджоуль"_cp, "megajoule", "MJ", {}, {"1000000"}, {}, source::kSi},
    {"ГДж"_cp, "ГДж"_cp, "гигаджоуль"_cp, "gigajoule", "GJ", {}, {"1000000000"}, {}, source::kSi},
    {"кВт·ч"_cp, "кВт·ч"_cp, "киловатт-час"_cp, "kilowatt hour", "kWh", kKwhAliases, {"3600000"},
     {}, source::kSiAccepted},
    {"МВт·ч"_cp, "МВт·ч"_cp, "мегаватт-час"_cp, "megawatt hour", "MWh", kMwhAliases,
     {"3600000000"}, {}, source::kSiAccepted},
    {"кал"_cp, "кал"_cp, "калория"_cp, "calorie", "cal", {}, {"4.1868"}, {}, source::kGostNist},
    {"ккал"_cp, "ккал"_cp, "килокалория"_cp, "kilocalorie", "kcal", {}, {"4186.8"}, {},
     source::kGostNist},
    {"Гкал"_cp, "Гкал"_cp, "гигакалория"_cp, "gigacalorie", "Gcal", {}, {"4186800000"}, {},
     source::kGostNist},
    {"BTU", "BTU", "британская тепловая единица"_cp, "British thermal unit", "BTU", kBtuAliases,
     {"1055.05585262"}, {}, source::kNist},
    {"т у. т."_cp, "т у. т."_cp, "тонна условного топлива"_cp, "tonne of coal equivalent", "tce",
     kTceAliases, {"29307600000"}, {}, source::kTce},
};

// Density, in kilograms per cubic metre.
inline constexpr UnitAlias kKgPerM3Aliases[] = {"кг/м³", "kg/m³"};
inline constexpr UnitAlias kGPerCm3Aliases[] = {"г/см³", "g/cm³"};
inline constexpr UnitAlias kTPerM3Aliases[] = {"т/м³", "t/m³"};
inline constexpr UnitAlias kLbPerFt3Aliases[] = {"фунт/фут³", "lb/ft³"};

inline constexpr CatalogUnit kDensityUnits[] = {
    {"кг/м3"_cp, "кг/м3"_cp, "килограмм на кубический метр"_cp, "kilogram per cubic metre",
     "kg/m3", kKgPerM3Aliases, {"1"}, {}, source::kSi},
    {"г/см3"_cp, "г/см3"_cp, "грамм на кубический сантиметр"_cp, "gram per cubic centimetre",
     "g/cm3", kGPerCm3Aliases, {"1000"}, {}, source::kSi},
    {"кг/л"_cp, "кг/л"_cp, "килограмм на литр"_cp, "kilogram per litre", "kg/l", {}, {"1000"}, {},
     source::kSiAccepted},
    {"т/м3"_cp, "т/м3"_cp, "тонна на кубический метр"_cp, "tonne per cubic metre", "t/m3",
     kTPerM3Aliases, {"1000"}, {}, source::kSiAccepted},
    {"фунт/фут3"_cp, "фунт/фут3"_cp, "фунт на кубический фут"_cp, "pound per cubic foot", "lb/ft3",
     kLbPerFt3Aliases, {"0.45359237", "0.028316846592"}, {}, source::kNist},
    {"фунт/галлон США"_cp, "фунт/гал"_cp, "фунт на галлон США"_cp, "pound per US gallon",
     "lb/gal", {}, {"0.45359237", "0.003785411784"}, {}, source::kNist},
};

// Dynamic viscosity, in pascal seconds.
inline constexpr UnitAlias kPascalSecondAliases[] = {"Па*с", "Pa·s"};
inline constexpr UnitAlias kMillipascalSecondAliases[] = {"мПа*с", "mPa·s"};
inline constexpr UnitAlias kKgfSecondAliases[] = {"кгс*с/м2", "кгс·с/м²", "kgf·s/m2"};

inline constexpr CatalogUnit kDynamicViscosityUnits[] = {
    {"Па·с"_cp, "Па·с"_cp, "паскаль-секунда"_cp, "pascal second", "Pa*s", kPascalSecondAliases,
     {"1"}, {}, source::kSi},
    {"мПа·с"_cp, "мПа·с"_cp, "миллипаскаль-секунда"_cp, "millipascal second", "mPa*s",
     kMillipascalSecondAliases, {"0.001"}, {}, source::kSi},
    {"П"_cp, "П"_cp, "пуаз"_cp, "poise", "P", {}, {"0.1"}, {}, source::kGostNist},
    {"сП"_cp, "сП"_cp, "сантипуаз"_cp, "centipoise", "cP", {}, {"0.001"}, {}, source::kGostNist},
    {"кгс·с/м2"_cp, "кгс·с/м2"_cp, "килограмм-сила-секунда на квадратный метр"_cp,
     "kilogram-force second per square metre", "kgf*s/m2", kKgfSecondAliases, {"9.80665"}, {},
     source::kGost},
};

// Kinematic viscosity, in square metres per second.
inline constexpr UnitAlias kM2PerSecondAliases[] = {"м²/с", "m²/s"};
inline constexpr UnitAlias kMm2PerSecondAliases[] = {"мм²/с", "mm²/s"};
inline constexpr UnitAlias kM2PerHourAliases[] = {"м²/ч", "m²/h"};

inline constexpr CatalogUnit kKinematicViscosityUnits[] = {
    {"м2/с"_cp, "м2/с"_cp, "квадратный метр в секунду"_cp, "square metre per second", "m2/s",
     kM2PerSecondAliases, {"1"}, {}, source::kSi},
    {"мм2/с"_cp, "мм2/с"_cp, "квадратный миллиметр в секунду"_cp, "square millimetre per second",
     "mm2/s", kMm2PerSecondAliases, {"0.000001"}, {}, source::kSi},
    {"Ст"_cp, "Ст"_cp, "стокс"_cp, "stokes", "St", {}, {"0.0001"}, {}, source::kGostNist},
    {"сСт"_cp, "сСт"_cp, "сантистокс"_cp, "centistokes", "cSt", {}, {"0.000001"}, {},
     source::kGostNist},
    {"м2/ч"_cp, "м2/ч"_cp, "квадратный метр в час"_cp, "square metre per hour", "m2/h",
     kM2PerHourAliases, {"1", "3600"}, {}, source::kSiAccepted},
};

// Plane angle, in degrees: the radian is 180/π degrees, written to 58
// significant digits, so that a result rounded once to a double is the
// nearest double of the exact value but where that lies within 1e-58 of
// a midpoint between two doubles.
inline constexpr UnitAlias kDegreeAliases[] = {Word("degree")};
inline constexpr UnitAlias kArcminuteAliases[] = {"′"};
inline constexpr UnitAlias kArcsecondAliases[] = {"″"};
inline constexpr UnitAlias kGonAliases[] = {Word("гон"), "grad"};
inline constexpr UnitAlias kTurnAliases[] = {"rev"};

inline constexpr CatalogUnit kAngleUnits[] = {
    {"радиан"_cp, "рад"_cp, "", "radian", "rad", {},
     {"57.29577951308232087679815481410517033240547246656432154916"}, {}, source::kSi, true},
    {"градус"_cp, "°"_cp, "", "degree", "deg", kDegreeAliases, {"1"}, {}, source::kSiAccepted,
     true},
    {"угловая минута"_cp, "угл. мин"_cp, "", "arcminute", "arcmin", kArcminuteAliases,
     {"1", "60"}, {}, source::kSiAccepted, true},
    {"угловая секунда"_cp, "угл. с"_cp, "", "arcsecond", "arcsec", kArcsecondAliases,
     {"1", "3600"}, {}, source::kSiAccepted, true},
    {"град (гон)"_cp, "град"_cp, "град"_cp, "gon", "gon", kGonAliases, {"0.9"}, {}, source::kGost,
     false, true},
    {"оборот"_cp, "об"_cp, "", "turn", "turn", kTurnAliases, {"360"}, {}, source::kNist, true},
};

inline constexpr CatalogQuantity kLength = {"length", "Длина"_cp, "Length", "m", kLengthUnits};
inline constexpr CatalogQuantity kMass = {"mass", "Масса"_cp, "Mass", "kg", kMassUnits};
inline constexpr CatalogQuantity kVolume = {"volume", "Объём"_cp, "Volume", "m3", kVolumeUnits};
inline constexpr CatalogQuantity kVolumeFlow = {"volume-flow", "Объёмный расход"_cp,
                                                "Volume flow rate", "m3/s", kVolumeFlowUnits};
inline constexpr CatalogQuantity kMassFlow = {"mass-flow", "Массовый расход"_cp, "Mass flow rate",
                                              "kg/s", kMassFlowUnits};
inline constexpr CatalogQuantity kSpeed = {"speed", "Скорость"_cp, "Speed", "m/s", kSpeedUnits};
inline constexpr CatalogQuantity kForce = {"force", "Сила"_cp, "Force", "N", kForceUnits};
inline constexpr CatalogQuantity kTorque = {"torque", "Момент силы"_cp, "Torque", "N*m",
                                            kTorqueUnits};
inline constexpr CatalogQuantity kEnergy = {"energy", "Энергия, работа, теплота"_cp,
                                            "Energy, work, heat", "J", kEnergyUnits};
inline constexpr CatalogQuantity kDensity = {"density", "Плотность"_cp, "Density", "kg/m3",
                                             kDensityUnits};
inline constexpr CatalogQuantity kDynamicViscosity = {"dynamic-viscosity",
                                                      "Динамическая вязкость"_cp,
                                                      "Dynamic viscosity", "Pa*s",
                                                      kDynamicViscosityUnits};
inline constexpr CatalogQuantity kKinematicViscosity = {"kinematic-viscosity",
                                                        "Кинематическая вязкость"_cp,
                                                        "Kinematic viscosity", "m2/s",
                                                        kKinematicViscosityUnits};
inline constexpr CatalogQuantity kAngle = {"angle", "Угол"_cp, "Angle", "deg", kAngleUnits};

}  // namespace catalog

// The quantities of the main window's first tabs, in the order of the tabs.
inline constexpr const CatalogQuantity* kQuantities[] = {
    &catalog::kPressure, &catalog::kTemperature, &catalog::kArea, &catalog::kPower};

// The further quantities, in the order they are listed.
inline constexpr const CatalogQuantity* kFurtherQuantities[] = {
    &catalog::kLength,   &catalog::kMass,   &catalog::kVolume,           &catalog::kVolumeFlow,
    &catalog::kMassFlow, &catalog::kSpeed,  &catalog::kForce,            &catalog::kTorque,
    &catalog::kEnergy,   &catalog::kDensity, &catalog::kDynamicViscosity,
    &catalog::kKinematicViscosity, &catalog::kAngle};

// All of them: the first tabs' quantities, then the further ones.
inline constexpr auto kEveryQuantity = [] {
  std::array<const CatalogQuantity*, std::size(kQuantities) + std::size(kFurtherQuantities)> all{};
  auto at = std::copy(std::begin(kQuantities), std::end(kQuantities), all.begin());
  std::copy(std::begin(kFurtherQuantities), std::end(kFurtherQuantities), at);
  return all;
}();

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
