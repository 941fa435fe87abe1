// kvalon-cli as a process: one row per command line, with the whole stdout,
// stderr and exit status expected. None of these runs touches a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliRun.h"
#include "runtime/Cp1251.h"
#include "screens/UnitCatalog.h"

namespace kv::test {
namespace {

// One row of a parameterized table: the arguments after the program path, and the whole stdout,
// stderr and exit status expected. All three are compared exactly, so every tab and newline
// counts.
struct CliCase {
  // The name becomes the gtest test name through CaseName. It must be unique within its table and
  // hold only letters, digits and underscores.
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;
  int status;
};

// Shown by ctest and gtest instead of a byte dump of the case.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

// The stdout of converting 2 bar: one "label TAB text" line per unit of the pressure screen, in
// screen order. Several rows that reach the same screen and value by different names share it.
// Example: Па shows 200000 because 1 bar is 100000 Pa.
const std::string kPressure2Bar =
    "мм.рт.ст.\t1500.128\nммВС\t20394.4\nмВС\t20.3944\nкг/мм2\t0.0203944\n"
    "кг/см2\t2.03944\nатм\t1.973846\n"
    "бар\t2\nмбар\t2000\nмкбар\t2000000\nПа\t200000\nкПа\t200\nМПа\t0.2\n";

// The power screen for 1 кал/сек. Вт shows 4.1868, and Дж/мин shows 251.208, which is 60 × 4.1868.
const std::string kPower1CalPerSecond =
    "кал/сек\t1\nкал/мин\t60\nккал/сек\t0.001\nккал/мин\t0.06\nГкал/час\t0.0000036\nВт\t4.1868\n"
    "кВт\t0.0041868\nМВт\t0.0000041868\nДж/сек\t4.1868\nДж/мин\t251.208\nДж/час\t15072.5\n"
    "кДж/час\t15.0725\n";

// The calculator's stderr on dividing by zero, in the screens' own language. The calc rows that
// use it expect position 5, while eval "1/0" reports position 3.
const std::string kDivideByZero =
    "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 5\n";

// The tail of every usage error message.
const std::string kUsageHint = " (see kvalon-cli --help)\n";

// Rows of the convert command. Statuses: 0 for done, 2 for a usage error (unknown screen or unit,
// wrong operand count, unknown or misplaced option), 3 for a value the value field refuses or
// holds only the start of. A screen may be named in English or by its Russian caption. A unit may
// be named by symbol, name or list position, and an optional fifth operand prints one bare target
// row. A huge positive exponent is refused, while "-1e-4294967295" becomes 0 and succeeds.
const CliCase kConvertCases[] = {
    {"PressureTwoBar", {"convert", "pressure", "2", "бар"}, kPressure2Bar, "", 0},
    {"PressureByTabCaption", {"convert", "Давление", "2", "бар"}, kPressure2Bar, "", 0},
    {"PressureUnitByPosition", {"convert", "pressure", "2", "0"}, kPressure2Bar, "", 0},
    {"DoubleDashEndsOptions", {"convert", "pressure", "--", "2", "бар"}, kPressure2Bar, "", 0},
    {"PressureCapitalExponent",
     {"convert", "pressure", "1E3", "бар"},
     "мм.рт.ст.\t750064\nммВС\t10197200\nмВС\t10197.2\nкг/мм2\t10.1972\nкг/см2\t1019.72\n"
     "атм\t986.923\nбар\t1000\nмбар\t1000000\nмкбар\t1000000000\nПа\t100000000\nкПа\t100000\n"
     "МПа\t100\n",
     "", 0},
    {"TemperatureFahrenheit",
     {"convert", "temperature", "100", "градус Фаренгейта"},
     "°С\t37.78\nF\t100\nK\t310.94\nРанкина\t559.7\n°R\t30.22\n", "", 0},
    {"TemperatureNegativeValue",
     {"convert", "temperature", "-40", "градус Фаренгейта"},
     "°С\t-40\nF\t-40\nK\t233.16\nРанкина\t419.7\n°R\t-32\n", "", 0},
    {"TemperatureKelvinByPosition",
     {"convert", "temperature", "0", "2"},
     "°С\t-273.16\nF\t-459.69\nK\t0\nРанкина\t0.01\n°R\t-218.53\n", "", 0},
    {"TemperatureReaumurByCaption",
     {"convert", "Температура", "80", "градус Реомюра"},
     "°С\t100\nF\t212\nK\t373.16\nРанкина\t671.7\n°R\t80\n", "", 0},
    {"AreaTrailingSpaceLeftOut",
     {"convert", "area", "1", "квадратный километр"},
     "мм2\t1000000000000\nсм2\t10000000000\nм2\t1000000\nкм2\t1\nа\t10000\nга\t100\n", "", 0},
    {"AreaTrailingSpaceGiven",
     {"convert", "area", "1", "квадратный километр "},
     "мм2\t1000000000000\nсм2\t10000000000\nм2\t1000000\nкм2\t1\nа\t10000\nга\t100\n", "", 0},
    {"AreaSquareMetres",
     {"convert", "area", "5", "2"},
     "мм2\t5000000\nсм2\t50000\nм2\t5\nкм2\t0.000005\nа\t0.05\nга\t0.0005\n", "", 0},
    {"AreaJson",
     {"convert", "area", "1", "гектар", "--json"},
     "{\"screen\": \"area\", \"value\": \"1\", \"unit\": \"гектар\", \"alias\": \"гектар\", "
     "\"rows\": ["
     "{\"unit\": \"мм2\", \"id\": \"mm2\", \"text\": \"10000000000\"}, "
     "{\"unit\": \"см2\", \"id\": \"cm2\", \"text\": \"100000000\"}, "
     "{\"unit\": \"м2\", \"id\": \"m2\", \"text\": \"10000\"}, "
     "{\"unit\": \"км2\", \"id\": \"km2\", \"text\": \"0.01\"}, "
     "{\"unit\": \"а\", \"id\": \"a\", \"text\": \"100\"}, "
     "{\"unit\": \"га\", \"id\": \"ha\", \"text\": \"1\"}]}\n",
     "", 0},
    {"JsonNamesTheListItem",
     {"--json", "convert", "area", "+1.", "квадратный километр"},
     "{\"screen\": \"area\", \"value\": \"+1.\", \"unit\": \"квадратный километр \", "
     "\"alias\": \"квадратный километр\", \"rows\": ["
     "{\"unit\": \"мм2\", \"id\": \"mm2\", \"text\": \"1000000000000\"}, "
     "{\"unit\": \"см2\", \"id\": \"cm2\", \"text\": \"10000000000\"}, "
     "{\"unit\": \"м2\", \"id\": \"m2\", \"text\": \"1000000\"}, "
     "{\"unit\": \"км2\", \"id\": \"km2\", \"text\": \"1\"}, "
     "{\"unit\": \"а\", \"id\": \"a\", \"text\": \"10000\"}, "
     "{\"unit\": \"га\", \"id\": \"ha\", \"text\": \"100\"}]}\n",
     "", 0},
    {"PowerOneCaloriePerSecond", {"convert", "power", "1", "кал/сек"}, kPower1CalPerSecond, "", 0},
    {"PowerByTabCaption", {"convert", "Мощность", "1", "0"}, kPower1CalPerSecond, "", 0},

    // Names as people type them, the screen from the unit, one target row.
    {"ScreenFromTheUnit", {"convert", "2", "bar"}, kPressure2Bar, "", 0},
    {"ScreenFromARussianName", {"convert", "2", "бар"}, kPressure2Bar, "", 0},
    {"NameCaseAndBlanks", {"convert", "pressure", "2", " BAR "}, kPressure2Bar, "", 0},
    {"OneTarget", {"convert", "2", "bar", "mmHg"}, "1500.128\n", "", 0},
    {"OneTargetWithScreen", {"convert", "pressure", "2", "bar", "мм.рт.ст."}, "1500.128\n", "", 0},
    {"OneTargetByPosition", {"convert", "pressure", "2", "0", "6"}, "1500.128\n", "", 0},
    {"OneTargetDecimalComma", {"convert", "2,5", "bar", "kPa"}, "250\n", "", 0},
    {"OneTargetTemperature", {"convert", "100", "degF", "degC"}, "37.78\n", "", 0},
    {"OneTargetArea", {"convert", "1", "ha", "m2"}, "10000\n", "", 0},
    {"OneTargetJson", {"convert", "2", "BAR", "atm", "--json"},
     "{\"screen\": \"pressure\", \"value\": \"2\", \"unit\": \"бар\", \"alias\": \"bar\", "
     "\"rows\": [{\"unit\": \"атм\", \"id\": \"atm\", \"text\": \"1.973846\"}]}\n",
     "", 0},

    // The value field refuses, or holds only the beginning of a number.
    {"RefusedLetters", {"convert", "pressure", "abc", "бар"}, "",
     "kvalon-cli: VALUE \"abc\" is not a number\n", 3},
    {"RefusedLettersBeforeTwoUnits", {"convert", "abc", "bar", "Pa"}, "",
     "kvalon-cli: VALUE \"abc\" is not a number\n", 3},
    {"RefusedSecondDecimalComma", {"convert", "pressure", "1,5,", "бар"}, "",
     "kvalon-cli: VALUE \"1,5,\" is not a number\n", 3},
    {"RefusedBeyondTheRange", {"convert", "pressure", "1e400", "бар"}, "",
     "kvalon-cli: the value field refuses \"1e400\": beyond the range of numbers\n", 3},
    {"RefusedBeyondTheRangeNegative", {"convert", "-1e309", "kW"}, "",
     "kvalon-cli: the value field refuses \"-1e309\": beyond the range of numbers\n", 3},
    {"RefusedExponentBeyond32Bits", {"convert", "1e4294967301", "bar", "bar"}, "",
     "kvalon-cli: the value field refuses \"1e4294967301\": beyond the range of numbers\n", 3},
    {"ExponentBeyond32BitsVanishes", {"convert", "-1e-4294967295", "bar", "bar"}, "0\n", "", 0},
    {"RefusedNoWindows1251", {"convert", "area", "5😀", "0"}, "",
     "kvalon-cli: VALUE \"5😀\" is not a number\n", 3},

    // Numbers as people write them.
    {"DigitGroups", {"convert", "1 000", "bar", "Pa"}, "100000000\n", "", 0},
    {"DigitGroupsNoBreakSpaces", {"convert", "1\u00A0234,5", "Pa", "Pa"}, "1234.5\n", "", 0},
    {"DigitGroupsNarrowNoBreakSpaces", {"convert", "1\u202F234\u202F567", "Pa", "Pa"},
     "1234567\n", "", 0},
    {"BlanksAround", {"convert", " 5 ", "kW", "W"}, "5000\n", "", 0},
    {"LineEndAfter", {"convert", "2\n", "bar", "kPa"}, "200\n", "", 0},
    {"MinusSign", {"convert", "\u221240", "degF", "degC"}, "-40\n", "", 0},
    {"FullWidthDigits", {"convert", "\uFF12\uFF15", "bar", "kPa"}, "2500\n", "", 0},
    {"ZeroWidthSpace", {"convert", "2\u200B5", "bar", "kPa"}, "2500\n", "", 0},
    {"GroupedValueShownAsTyped", {"convert", "pressure", "1 000", "bar", "--json"},
     "{\"screen\": \"pressure\", \"value\": \"1000\", \"unit\": \"бар\", \"alias\": \"bar\", "
     "\"rows\": ["
     "{\"unit\": \"мм.рт.ст.\", \"id\": \"mmHg\", \"text\": \"750064\"}, "
     "{\"unit\": \"ммВС\", \"id\": \"mmH2O\", \"text\": \"10197200\"}, "
     "{\"unit\": \"мВС\", \"id\": \"mH2O\", \"text\": \"10197.2\"}, "
     "{\"unit\": \"кг/мм2\", \"id\": \"kgf/mm2\", \"text\": \"10.1972\"}, "
     "{\"unit\": \"кг/см2\", \"id\": \"kgf/cm2\", \"text\": \"1019.72\"}, "
     "{\"unit\": \"атм\", \"id\": \"atm\", \"text\": \"986.923\"}, "
     "{\"unit\": \"бар\", \"id\": \"bar\", \"text\": \"1000\"}, "
     "{\"unit\": \"мбар\", \"id\": \"mbar\", \"text\": \"1000000\"}, "
     "{\"unit\": \"мкбар\", \"id\": \"ubar\", \"text\": \"1000000000\"}, "
     "{\"unit\": \"Па\", \"id\": \"Pa\", \"text\": \"100000000\"}, "
     "{\"unit\": \"кПа\", \"id\": \"kPa\", \"text\": \"100000\"}, "
     "{\"unit\": \"МПа\", \"id\": \"MPa\", \"text\": \"100\"}]}\n",
     "", 0},
    {"UnfinishedExponent", {"convert", "pressure", "1e", "бар"}, "",
     "kvalon-cli: \"1e\" is only the beginning of a number\n", 3},
    {"UnfinishedSignedExponent", {"convert", "temperature", "1e-", "0"}, "",
     "kvalon-cli: \"1e-\" is only the beginning of a number\n", 3},
    {"UnfinishedLoneMinus", {"convert", "temperature", "-", "0"}, "",
     "kvalon-cli: \"-\" is only the beginning of a number\n", 3},
    {"UnfinishedLonePoint", {"convert", "area", ".", "0"}, "",
     "kvalon-cli: \".\" is only the beginning of a number\n", 3},
    {"UnfinishedEmpty", {"convert", "power", "", "0"}, "",
     "kvalon-cli: \"\" is only the beginning of a number\n", 3},

    // The further quantities: by their English and Russian names, in any
    // case; their units by symbol (as written), notation or word.
    {"MileToKilometre", {"convert", "1", "mi", "km"}, "1.609344\n", "", 0},
    {"InchToCentimetreOnTheRussianScreen", {"convert", "Длина", "1", "дюйм", "см"}, "2.54\n", "",
     0},
    {"NauticalMile", {"convert", "1", "nmi", "m"}, "1852\n", "", 0},
    {"CubicMetreWithItsSuperscript", {"convert", "1", "m³", "л"}, "1000\n", "", 0},
    {"VolumeFlowInCapitals", {"convert", "VOLUME-FLOW", "1", "m3/s", "l/s"}, "1000\n", "", 0},
    {"QuantityWrittenWithoutYo", {"convert", "Объемный расход", "1", "м3/с", "л/с"}, "1000\n",
     "", 0},
    {"PoundForce", {"convert", "1", "lbf", "N"}, "4.4482216152605\n", "", 0},
    {"KilowattHour", {"convert", "1", "kWh", "kJ"}, "3600\n", "", 0},
    {"TonneOfCoalEquivalent", {"convert", "1", "tce", "Gcal"}, "7\n", "", 0},
    {"RightAngleInRadians", {"convert", "90", "deg", "rad"}, "1.5707963267949\n", "", 0},
    {"TurnInDegrees", {"convert", "Угол", "1", "turn", "°"}, "360\n", "", 0},
    {"Centistokes", {"convert", "1", "cSt", "mm2/s"}, "1\n", "", 0},
    {"SymbolOfAnotherCase", {"convert", "length", "1", "Mi"}, "",
     "kvalon-cli: no unit \"Mi\"; the length screen has \"mi\" (миля)\n", 2},
    {"FurtherJsonCarriesIds", {"convert", "angle", "1", "turn", "--json"},
     "{\"screen\": \"angle\", \"value\": \"1\", \"unit\": \"оборот\", \"alias\": \"turn\", "
     "\"rows\": ["
     "{\"unit\": \"рад\", \"id\": \"rad\", \"text\": \"6.28318530717959\"}, "
     "{\"unit\": \"°\", \"id\": \"deg\", \"text\": \"360\"}, "
     "{\"unit\": \"угл. мин\", \"id\": \"arcmin\", \"text\": \"21600\"}, "
     "{\"unit\": \"угл. с\", \"id\": \"arcsec\", \"text\": \"1296000\"}, "
     "{\"unit\": \"град\", \"id\": \"gon\", \"text\": \"400\"}, "
     "{\"unit\": \"об\", \"id\": \"turn\", \"text\": \"1\"}]}\n",
     "", 0},

    // Usage errors.
    {"UnknownScreen", {"convert", "nowhere", "1", "0"}, "",
     "kvalon-cli: unknown screen \"nowhere\"; the screens are pressure, temperature, area, power, "
     "length, mass, volume, volume-flow, mass-flow, speed, force, torque, energy, density, "
     "dynamic-viscosity, kinematic-viscosity, angle\n",
     2},
    {"UnknownUnit", {"convert", "pressure", "1", "furlong"}, "",
     "kvalon-cli: no unit \"furlong\" on the pressure screen (see kvalon-cli units pressure)\n", 2},
    {"UnitOfAnotherScreen", {"convert", "pressure", "1", "kW"}, "",
     "kvalon-cli: no unit \"kW\" on the pressure screen (see kvalon-cli units pressure)\n", 2},
    {"UnknownUnitOnAnyScreen", {"convert", "1", "furlong"}, "",
     "kvalon-cli: no unit \"furlong\" on any screen (see kvalon-cli units)\n", 2},
    {"AmbiguousPositionWithoutScreen", {"convert", "1", "0"}, "",
     "kvalon-cli: the unit \"0\" is ambiguous: pressure бар, temperature градус Цельсия, "
     "area квадратный миллиметр, power кал/сек, length м, mass кг, volume м3, volume-flow м3/с, "
     "mass-flow кг/с, speed м/с, force Н, torque Н·м, energy Дж, density кг/м3, "
     "dynamic-viscosity Па·с, kinematic-viscosity м2/с, angle радиан; name the screen\n",
     2},
    {"UnknownTarget", {"convert", "2", "bar", "furlong"}, "",
     "kvalon-cli: no unit \"furlong\" on the pressure screen (see kvalon-cli units pressure)\n", 2},
    {"TargetOfAnotherScreen", {"convert", "pressure", "2", "bar", "K"}, "",
     "kvalon-cli: no unit \"K\" on the pressure screen (see kvalon-cli units pressure)\n", 2},
    {"UnitPositionPastTheEnd", {"convert", "pressure", "1", "12"}, "",
     "kvalon-cli: no unit \"12\" on the pressure screen (see kvalon-cli units pressure)\n", 2},
    {"UnitPositionNegative", {"convert", "area", "1", "-1"}, "",
     "kvalon-cli: no unit \"-1\" on the area screen (see kvalon-cli units area)\n", 2},
    {"UnitNoWindows1251", {"convert", "area", "1", "м³"}, "",
     "kvalon-cli: no unit \"м³\" on the area screen (see kvalon-cli units area)\n", 2},
    {"ConvertTooFewOperands", {"convert", "pressure", "2"}, "",
     "kvalon-cli: too few operands; usage: convert [SCREEN] VALUE UNIT [TO]" + kUsageHint, 2},
    {"ConvertOneOperand", {"convert", "2"}, "",
     "kvalon-cli: too few operands; usage: convert [SCREEN] VALUE UNIT [TO]" + kUsageHint, 2},
    {"ConvertTooManyOperands", {"convert", "pressure", "2", "бар", "атм", "x"}, "",
     "kvalon-cli: too many operands; usage: convert [SCREEN] VALUE UNIT [TO]" + kUsageHint, 2},
    {"ConvertUnknownOption", {"convert", "pressure", "2", "бар", "--jsn"}, "",
     "kvalon-cli: unknown option --jsn" + kUsageHint, 2},
    {"ConvertUnknownShortOption", {"convert", "-j", "pressure", "2", "бар"}, "",
     "kvalon-cli: unknown option -j" + kUsageHint, 2},
    {"ConvertTakesNoTrace", {"convert", "pressure", "2", "бар", "--trace"}, "",
     "kvalon-cli: option --trace does not apply to convert" + kUsageHint, 2},
};

// Rows of the other commands. eval exits 1 on a computation error and 2 on a bad or missing ARG.
// calc keys act left to right with no precedence, so "2 + 3 * 4 =" gives 20. With --trace, calc
// prints one line per key: the key, a stored value, then the display. A computation error makes
// the status 1 even when later keys still act and a final display is printed.
const CliCase kOtherCases[] = {
    {"ShowWithoutSettings", {"show", "temperature"},
     "value\t\nunit\tградус Цельсия\n°С\t0\nF\t32\nK\t273.16\nРанкина\t491.7\n°R\t0\n", "", 0},
    {"ShowJsonWithoutSettings", {"show", "area", "--json"},
     "{\"screen\": \"area\", \"value\": \"\", \"unit\": \"квадратный миллиметр\", \"rows\": ["
     "{\"unit\": \"мм2\", \"id\": \"mm2\", \"text\": \"0\"}, "
     "{\"unit\": \"см2\", \"id\": \"cm2\", \"text\": \"0\"}, "
     "{\"unit\": \"м2\", \"id\": \"m2\", \"text\": \"0\"}, "
     "{\"unit\": \"км2\", \"id\": \"km2\", \"text\": \"0\"}, "
     "{\"unit\": \"а\", \"id\": \"a\", \"text\": \"0\"}, "
     "{\"unit\": \"га\", \"id\": \"ha\", \"text\": \"0\"}]}\n",
     "", 0},
    {"ShowTakesNoDegrees", {"show", "area", "--degrees"}, "",
     "kvalon-cli: option --degrees does not apply to show" + kUsageHint, 2},

    {"UnitsOfArea", {"units", "area"},
     "0\tквадратный миллиметр\tмм2, mm2, мм²\n1\tквадратный сантиметр\tсм2, cm2, см²\n"
     "2\tквадратный метр\tм2, m2, м²\n3\tквадратный километр\tкм2, km2, км²\n"
     "4\tар (сотка)\tа, a, сотка\n5\tгектар\tга, ha\n",
     "", 0},
    {"UnitsByTabCaption", {"units", "Температура"},
     "0\tградус Цельсия\t°С, degC, °C, C\n1\tградус Фаренгейта\tF, degF, °F\n"
     "2\tградус Кельвина\tK, К\n3\tградус Ранкина\tРанкина, degRa\n4\tградус Реомюра\t°R, degRe\n",
     "", 0},
    {"UnitsUnknownScreen", {"units", "calculator"}, "",
     "kvalon-cli: unknown screen \"calculator\"; the screens are pressure, temperature, area, "
     "power, length, mass, volume, volume-flow, mass-flow, speed, force, torque, energy, density, "
     "dynamic-viscosity, kinematic-viscosity, angle\n",
     2},

    {"EvalWithArgument", {"eval", "9 / 5 * %1 + 32", "36.6"}, "97.88\n", "", 0},
    {"EvalNegativeArguments", {"eval", "%1 - %2", "-2.5", "4"}, "-6.5\n", "", 0},
    {"EvalOptionAfterDoubleDashIsArgument", {"eval", "--", "%1 + 1", "--json"}, "",
     "kvalon-cli: ARG 1 (\"--json\") is not a number\n", 2},
    {"EvalDecimalCommaArgument", {"eval", "%1", "1,5"}, "1.5\n", "", 0},
    {"EvalArgumentLetters", {"eval", "%1 + %2", "1", "abc"}, "",
     "kvalon-cli: ARG 2 (\"abc\") is not a number\n", 2},
    {"EvalArgumentTrailingLetters", {"eval", "%1", "12abc"}, "",
     "kvalon-cli: ARG 1 (\"12abc\") is not a number\n", 2},
    {"EvalArgumentUnfinished", {"eval", "%1", "1e"}, "",
     "kvalon-cli: ARG 1 (\"1e\") is not a number\n", 2},
    {"EvalArgumentEmpty", {"eval", "%1", ""}, "", "kvalon-cli: ARG 1 (\"\") is not a number\n", 2},
    {"EvalArgumentBeyondTheRange", {"eval", "%1", "1e400"}, "",
     "kvalon-cli: ARG 1 (\"1e400\") is not a number\n", 2},
    {"EvalArgumentReadOnce", {"eval", "%1 + %1", "2"}, "4\n", "", 0},
    {"EvalFifteenDigits", {"eval", "1/3"}, "0.333333333333333\n", "", 0},
    {"EvalSumShownRounded", {"eval", "0.1 + 0.2"}, "0.3\n", "", 0},
    {"EvalPreviousResultIsZero", {"eval", "%0"}, "0\n", "", 0},
    {"EvalDegrees", {"eval", "sin(%1)", "90", "--degrees"}, "1\n", "", 0},
    {"EvalComputationError", {"eval", "1/0"}, "",
     "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 3\n", 1},
    {"EvalArgumentBeyondCount", {"eval", "%3", "1", "2"}, "",
     "kvalon-cli: the formula uses %3 but ARG 3 is missing\n", 2},
    {"EvalArgumentMissing", {"eval", "%1+%2", "1"}, "",
     "kvalon-cli: the formula uses %2 but ARG 2 is missing\n", 2},
    {"EvalArgumentMissingAfterBlank", {"eval", "% 2 + 1", "1"}, "",
     "kvalon-cli: the formula uses %2 but ARG 2 is missing\n", 2},
    {"EvalArgumentAsPeopleWriteIt", {"eval", "%1 + %2", "1 000", "\u22122,5"}, "997.5\n", "", 0},
    {"EvalFormulaNoWindows1251", {"eval", "%1 😀"}, "",
     "kvalon-cli: \"%1 😀\" holds a character that Windows-1251 lacks\n", 2},
    {"EvalArgumentNoWindows1251", {"eval", "%1", "½"}, "",
     "kvalon-cli: \"½\" holds a character that Windows-1251 lacks\n", 2},
    {"EvalTakesNoJson", {"eval", "1", "--json"}, "",
     "kvalon-cli: option --json does not apply to eval" + kUsageHint, 2},
    {"EvalNeedsFormula", {"eval"}, "",
     "kvalon-cli: too few operands; usage: eval FORMULA [ARG...]" + kUsageHint, 2},

    {"CalcSum", {"calc", "1", "2", "+", "3", "="}, "15\n", "", 0},
    {"CalcSumTraced", {"calc", "1", "2", "+", "3", "=", "--trace"},
     "1\t0\t1\n2\t0\t12\n+\t12\t0\n3\t12\t3\n=\t12\t15\n", "", 0},
    {"CalcLeftToRight", {"calc", "2", "+", "3", "*", "4", "="}, "20\n", "", 0},
    {"CalcChainedTraced", {"calc", "1", "0", "-", "3", "-", "2", "=", "7", "--trace"},
     "1\t0\t1\n0\t0\t10\n-\t10\t0\n3\t10\t3\n-\t7\t0\n2\t7\t2\n=\t7\t5\n7\t7\t7\n", "", 0},
    {"CalcChainedDivideByZero", {"calc", "1", "/", "0", "+", "2", "="}, "0.5\n", kDivideByZero, 1},
    {"CalcThird", {"calc", "1", "/", "3", "="}, "0.333333333333333\n", "", 0},
    {"CalcPointAfterZero", {"calc", ".", "5"}, "0.5\n", "", 0},
    {"CalcRepeatedEquals", {"calc", "1", "0", "-", "3", "=", "="}, "3\n", "", 0},
    {"CalcClearKeepsFormula", {"--trace", "calc", "5", "-", "2", "=", "CE", "="},
     "5\t0\t5\n-\t5\t0\n2\t5\t2\n=\t5\t3\nCE\t0\t0\n=\t0\t0\n", "", 0},
    {"CalcDivideByZeroGoesOnAndFails", {"calc", "1", "/", "0", "=", "7"}, "7\n", kDivideByZero, 1},
    {"CalcNewCalculationAfterError", {"calc", "1", "/", "0", "=", "5", "+", "1", "=", "--trace"},
     "1\t0\t1\n/\t1\t0\n0\t1\t0\n=\t1\t0\n5\t1\t5\n+\t5\t0\n1\t5\t1\n=\t5\t6\n",
     kDivideByZero, 1},
    {"CalcDecimalCommaKey", {"calc", "1", ",", "5", "+", "1", "="}, "2.5\n", "", 0},
    {"CalcNoKeys", {"calc"}, "0\n", "", 0},
    {"CalcUnknownKey", {"calc", "1", "ce"}, "",
     "kvalon-cli: key 2 (\"ce\") is no calculator key; the keys are 0-9 . + - * / = CE\n", 2},
    {"CalcNumberIsNoKey", {"calc", "12", "+", "1"}, "",
     "kvalon-cli: key 1 (\"12\") is no calculator key; the keys are 0-9 . + - * / = CE\n", 2},

    {"Version", {"--version"}, "kvalon-cli 2.6\n", "", 0},
    {"NoCommand", {}, "", "kvalon-cli: no command given" + kUsageHint, 2},
    {"UnknownCommand", {"plot"}, "", "kvalon-cli: unknown command \"plot\"" + kUsageHint, 2},
    {"UnknownOption", {"--frobnicate", "units"}, "",
     "kvalon-cli: unknown option --frobnicate" + kUsageHint, 2},
    {"NegativeNumbersStayOperands", {"eval", "-%1", "-2"}, "2\n", "", 0},
    {"SettingsWithoutFile", {"show", "area", "--settings"}, "",
     "kvalon-cli: option --settings needs a file name" + kUsageHint, 2},
    {"SettingsEmptyFile", {"--settings=", "show", "area"}, "",
     "kvalon-cli: option --settings needs a file name" + kUsageHint, 2},
};

// An empty fixture: the parameter carries everything, and both tables are instantiated on it.
class CliTable : public ::testing::TestWithParam<CliCase> {};

// The digits of convert and show here are those of the tables' factors;
// the exact ones are FactorsTest's and the golden table's.
std::vector<std::string> WithTableFactors(std::vector<std::string> arguments) {
  // A run that has "convert" or "show" among its arguments gets one "--factors=table" put in front
  // as a global option. eval and calc rows are left alone, so their expected messages about
  // options not applying stay as written.
  for (const char* word : {"convert", "show"})
    if (std::find(arguments.begin(), arguments.end(), word) != arguments.end()) {
      arguments.insert(arguments.begin(), "--factors=table");
      break;
    }
  return arguments;
}

// Each row is a separate kvalon-cli process that inherits this test process's environment.
TEST_P(CliTable, PrintsAndExitsAsExpected) {
  const CliCase& row = GetParam();
  CliResult result = RunCli(WithTableFactors(row.arguments));
  EXPECT_EQ(result.out, row.out);
  EXPECT_EQ(result.err, row.err);
  EXPECT_EQ(result.status, row.status);
}

// Each test is named by its row instead of an index. The suite prefixes Convert and Commands keep
// names apart across the two tables.
std::string CaseName(const ::testing::TestParamInfo<CliCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Convert, CliTable, ::testing::ValuesIn(kConvertCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Commands, CliTable, ::testing::ValuesIn(kOtherCases), CaseName);

// The rows of convert's output as label -> text.
std::map<std::string, std::string> Rows(const std::string& out) {
  // Splits the output into lines. The text before a line's first tab is the key and the rest is
  // the value. Lines without a tab are skipped, and a repeated label keeps its last value.
  std::map<std::string, std::string> rows;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    std::string line = out.substr(start, end - start);
    size_t tab = line.find('\t');
    if (tab != std::string::npos) rows[line.substr(0, tab)] = line.substr(tab + 1);
    // A last line with no newline is still read: end is npos, so substr takes the rest and start
    // jumps to the end.
    start = end == std::string::npos ? out.size() : end + 1;
  }
  return rows;
}

// Rows that pass through a factor whose own text is long: what the screen
// shows with the tables' factors, named by the unit's list text.
TEST(CliConvert, PowerRowsThroughLongFactors) {
  // Reads rows by label, not position. A missing label yields "" from operator[] and so fails its
  // comparison.
  CliResult gcal = RunCli({"convert", "power", "1", "Гкал/час", "--factors=table"});
  ASSERT_EQ(gcal.status, 0) << gcal.err;
  std::map<std::string, std::string> rows = Rows(gcal.out);
  // 1 Гкал/час is 1163 kW, so the factor's long text still gives round figures for Вт, кВт and
  // МВт.
  EXPECT_EQ(rows["Вт"], "1163000");
  EXPECT_EQ(rows["кВт"], "1163");
  EXPECT_EQ(rows["МВт"], "1.163");
  EXPECT_EQ(rows["Гкал/час"], "1");

  rows = Rows(RunCli({"convert", "power", "1", "Вт", "--factors=table"}).out);
  EXPECT_EQ(rows["Вт"], "1");
  EXPECT_EQ(rows["Дж/сек"], "1");
  EXPECT_EQ(rows["Дж/мин"], "60");
  // With the tables' factors, 1 W shows 3600.00477691793 Дж/час rather than 3600; the exact
  // definitions give 3600 in ExactConversionTest.
  EXPECT_EQ(rows["Дж/час"], "3600.00477691793");

  rows = Rows(RunCli({"convert", "power", "1", "Дж/час", "--factors=table"}).out);
  EXPECT_EQ(rows["Дж/час"], "1");
  EXPECT_EQ(rows["кДж/час"], "0.001");
}

// Help goes to stdout with status 0 and an empty stderr. This holds for both flag spellings, after
// a command, and when an operand follows it.
TEST(CliHelp, ExplainsEveryCommandWithAnExample) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"convert", "--help"}, {"--help", "x"}}) {
    CliResult result = RunCli(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(result.out.rfind("Usage: kvalon-cli", 0), 0u);
    for (const char* command : {"convert", "show", "eval", "calc", "units"}) {
      // Each command must be listed on a line indented by two spaces and shown in at least one
      // "kvalon-cli COMMAND " example.
      EXPECT_NE(result.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
      EXPECT_NE(result.out.find(std::string("kvalon-cli ") + command + " "), std::string::npos)
          << "no example of " << command;
    }
    // The options only need to appear somewhere in the help.
    for (const char* option : {"--settings", "--json", "--degrees", "--trace", "--version"})
      EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The help text's examples of unit names, in both languages, are names
// the catalog gives a unit: each "(..., ...)" list that starts with one.
TEST(CliHelp, NamesOnlyCatalogNames) {
  // The known names are every symbol, every row label converted from Windows-1251 to UTF-8 to
  // match the help's encoding, and every alias name.
  std::set<std::string> known;
  for (const CatalogQuantity* quantity : kEveryQuantity) {
    for (const CatalogUnit& unit : quantity->units) {
      // insert with a braced pair adds both strings, the symbol and the label.
      known.insert({std::string(unit.symbol), Cp1251ToUtf8(unit.rowLabel)});
      for (const UnitAlias& alias : unit.aliases) known.emplace(alias.name);
    }
  }
  // The help is read under an English and a Russian locale, since each may list names in its own
  // language.
  for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale, nullptr, nullptr);
    const std::string help = RunCli({"--help"}).out;
    int lists = 0;
    // Walks every parenthesized group. Only groups holding "..." are lists of examples, and text
    // after a ';' is dropped. A group whose first item is no known name is taken for prose and
    // skipped.
    for (size_t open = help.find('('); open != std::string::npos; open = help.find('(', open + 1)) {
      const size_t close = help.find(')', open);
      std::string list = help.substr(open + 1, close - open - 1);
      if (list.find("...") == std::string::npos) continue;
      list = list.substr(0, list.find(";"));
      if (!known.count(list.substr(0, list.find(',')))) continue;
      ++lists;
      std::string item;
      // The loop runs to i == list.size() so the last item is checked too. Spaces and newlines
      // fold into one space inside an item, leading ones are dropped, and trailing ones are
      // trimmed before a comma or the end. Example: "бар,  мм.рт.ст.,\n ..." gives "бар",
      // "мм.рт.ст." and "...", the last skipped.
      for (size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
          if (!item.empty() && item != "...") {
            EXPECT_TRUE(known.count(item)) << "«" << item << "»";
          }
          item.clear();
        } else if (list[i] == ' ' || list[i] == '\n') {
          if (!item.empty() && item.back() != ' ') item += ' ';
        } else {
          item += list[i];
        }
        while (item.ends_with(' ') && (i + 1 == list.size() || list[i + 1] == ',')) item.pop_back();
      }
    }
    // At least two example lists per locale must be found and checked, so the test cannot pass by
    // matching none.
    EXPECT_GE(lists, 2) << "the symbols and the Russian notations";
  }
}

// kvalon-cli's own texts follow the locale; what the screens show does not.
TEST(CliLanguage, RussianUnderARussianLocaleEnglishOtherwise) {
  // LANGUAGE stays unset in these rows. They show that LC_ALL wins over LC_MESSAGES, which wins
  // over LANG: C.UTF-8 in LC_ALL, or en_GB in LC_MESSAGES, keeps English despite a Russian LANG.
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool russian;
  } locales[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, true},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", true},
      {nullptr, nullptr, "ru_RU.UTF-8", true},
      {"C.UTF-8", nullptr, "ru_RU.UTF-8", false},
      {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", false},
#ifndef _WIN32  // on Windows, none set means the user's interface language
      {nullptr, nullptr, nullptr, false},
#endif
  };
  for (const auto& locale : locales) {
    SCOPED_TRACE(testing::Message() << (locale.lcAll ? locale.lcAll : "-") << " "
                                    << (locale.lcMessages ? locale.lcMessages : "-") << " "
                                    << (locale.lang ? locale.lang : "-"));
    // The variables are put back when each pass of the loop ends, so every row starts from the
    // test process's own environment.
    LocaleScope scope(locale.lcAll, locale.lcMessages, locale.lang);
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.out.starts_with("Вызов: kvalon-cli"), locale.russian);
    EXPECT_EQ(help.out.starts_with("Usage: kvalon-cli"), !locale.russian);
    // An unknown command is a usage error with status 2, worded in the locale's language.
    const CliResult unknown = RunCli({"frobnicate"});
    EXPECT_EQ(unknown.err, locale.russian
                               ? "kvalon-cli: неизвестная команда \"frobnicate\" (см. kvalon-cli "
                                 "--help)\n"
                               : "kvalon-cli: unknown command \"frobnicate\" (see kvalon-cli "
                                 "--help)\n");
    EXPECT_EQ(unknown.status, 2);
    // "mW" matches no unit, but "MW" differs only in case and is suggested. The unit's Russian
    // name comes from the catalog and appears unchanged in both languages.
    const CliResult unit = RunCli({"convert", "1", "mW", "W"});
    EXPECT_EQ(unit.err, locale.russian
                            ? "kvalon-cli: нет единицы \"mW\"; на экране power есть \"MW\" "
                              "(мегаватт)\n"
                            : "kvalon-cli: no unit \"mW\"; the power screen has \"MW\" "
                              "(мегаватт)\n");
    // A value that is no number exits 3 in either language.
    const CliResult value = RunCli({"convert", "x", "bar"});
    EXPECT_EQ(value.err, locale.russian ? "kvalon-cli: ЗНАЧЕНИЕ \"x\" не число\n"
                                        : "kvalon-cli: VALUE \"x\" is not a number\n");
    EXPECT_EQ(value.status, 3);
    // The screens' own texts are the same in every language.
    EXPECT_EQ(RunCli({"convert", "2", "bar", "mmHg", "--factors=table"}).out, "1500.128\n");
    // The calculator's own error text does not follow the locale.
    EXPECT_EQ(RunCli({"calc", "1", "/", "0", "="}).err, kDivideByZero);
  }
}

// The language the tool speaks: LANGUAGE as gettext reads it, the locale,
// and --lang over both.
struct LanguageCase {
  // The row's gtest name.
  const char* name;
  // The LANGUAGE list, entries separated by ':'; nullptr leaves it unset.
  const char* language;  // LANGUAGE
  const char* lcAll;
  const char* lang;      // LANG (LC_MESSAGES is unset)
  // The options are put before the command, or after it when optionsLast is set.
  std::vector<std::string> options;  // put before the command, or after it with optionsLast
  bool optionsLast;
  // Whether the help and the usage messages are expected in Russian.
  bool russian;
};

// Prints only the row's name, so gtest messages name the row instead of dumping its bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// LANGUAGE counts only when the locale is neither C, C.UTF-8 nor POSIX, and, outside Windows, when
// some locale is set at all. Its entries are tried in order, skipping empty ones and languages
// other than ru and en. When no entry applies, the locale decides. --lang overrides all of these,
// the last one counting, and it also works after the command.
const LanguageCase kLanguageCases[] = {
    {"RussianLocale", nullptr, nullptr, "ru_RU.UTF-8", {}, false, true},
    {"EnglishLocale", nullptr, nullptr, "en_US.UTF-8", {}, false, false},
    {"LanguageListOverLang", "ru", nullptr, "en_US.UTF-8", {}, false, true},
    {"LanguageListEnglishFirst", "en_GB:ru", nullptr, "ru_RU.UTF-8", {}, false, false},
    {"LanguageListSkipsOthers", "de_AT:fr:ru_RU:en", nullptr, "en_US.UTF-8", {}, false, true},
    {"LanguageListOfOthersLeavesTheLocale", "de:fr", nullptr, "ru_RU.UTF-8", {}, false, true},
    {"LanguageListEmptyEntries", "::ru", nullptr, "en_US.UTF-8", {}, false, true},
    {"CLocaleIgnoresTheList", "ru", "C", "ru_RU.UTF-8", {}, false, false},
    {"CUtf8LocaleIgnoresTheList", "ru", "C.UTF-8", nullptr, {}, false, false},
    {"PosixLocaleIgnoresTheList", "ru", nullptr, "POSIX", {}, false, false},
#ifndef _WIN32  // on Windows, no locale means the user's interface language
    {"NoLocaleIgnoresTheList", "ru", nullptr, nullptr, {}, false, false},
#endif
    {"LangEnglishUnderRussian", "ru", "ru_RU.UTF-8", "ru_RU.UTF-8", {"--lang", "en"}, false, false},
    {"LangRussianUnderC", nullptr, "C", nullptr, {"--lang", "ru"}, false, true},
    {"LangWithEquals", nullptr, "C", nullptr, {"--lang=ru"}, false, true},
    {"LangLastOneCounts", nullptr, "C", nullptr, {"--lang", "en", "--lang=ru"}, false, true},
    {"LangAfterTheCommand", nullptr, "ru_RU.UTF-8", nullptr, {"--lang", "en"}, true, false},
};

// Holds Run, which adds the row's options to each command line.
class CliLanguageTest : public testing::TestWithParam<LanguageCase> {
 protected:
  // kvalon-cli with `arguments` and the case's options.
  CliResult Run(std::vector<std::string> arguments) const {
    const LanguageCase& c = GetParam();
    // Options go after the arguments for optionsLast, otherwise before the command.
    if (c.optionsLast)
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    else
      arguments.insert(arguments.begin(), c.options.begin(), c.options.end());
    return RunCli(arguments);
  }
};

TEST_P(CliLanguageTest, HelpAndMessagesSpeakIt) {
  const LanguageCase& c = GetParam();
  // LC_MESSAGES is unset here, as the LanguageCase fields describe.
  LocaleScope scope(c.lcAll, nullptr, c.lang, c.language);
  const CliResult help = Run({"--help"});
  EXPECT_TRUE(help.out.starts_with(c.russian ? "Вызов: kvalon-cli" : "Usage: kvalon-cli"))
      << help.out.substr(0, 40);
  EXPECT_EQ(help.status, 0);
  // A usage error found before --lang is read is told in its language too.
  const CliResult unknown = Run({"--frobnicate", "units"});
  EXPECT_EQ(unknown.err, c.russian
                             ? "kvalon-cli: неизвестный параметр --frobnicate (см. kvalon-cli "
                               "--help)\n"
                             : "kvalon-cli: unknown option --frobnicate" + kUsageHint);
  EXPECT_EQ(unknown.status, 2);
  const CliResult value = Run({"convert", "x", "bar"});
  EXPECT_EQ(value.err, c.russian ? "kvalon-cli: ЗНАЧЕНИЕ \"x\" не число\n"
                                 : "kvalon-cli: VALUE \"x\" is not a number\n");
  // A refused value keeps status 3 whatever the language.
  EXPECT_EQ(value.status, 3);
  // What the screens compute is the same in either language.
  const CliResult sum = Run({"calc", "1", "+", "2", "="});
  EXPECT_EQ(sum.out, "3\n");
  EXPECT_EQ(sum.status, 0);
}

// Tests are named by the row's name.
INSTANTIATE_TEST_SUITE_P(Cli, CliLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --lang takes ru or en and nothing else; the refusal is a usage error in
// the locale's language, with nothing on stdout.
TEST(CliLanguage, LangTakesRuOrEn) {
  // Each argument list passes an unacceptable --lang value: an unknown code, upper-case "RU", an
  // empty value, a region suffix, or --lang with no value at all. In the last list, the unknown
  // option before --lang is what gets reported.
  const std::vector<std::string> wrong[] = {
      {"--lang", "de", "units"}, {"--lang", "RU", "units"},  {"--lang=", "units"},
      {"--lang=ru_RU", "units"}, {"units", "--lang"},         {"--help-me", "--lang", "xx"},
  };
  for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8"}) {
    LocaleScope scope(locale, nullptr, nullptr);
    // A locale name starting with "ru" selects the Russian messages.
    const bool russian = std::string_view(locale).starts_with("ru");
    for (const std::vector<std::string>& arguments : wrong) {
      SCOPED_TRACE(testing::Message() << locale << " " << arguments.front() << " "
                                      << arguments.back());
      const CliResult result = RunCli(arguments);
      const std::string expected =
          arguments.front() == "--help-me"
              ? (russian ? "kvalon-cli: неизвестный параметр --help-me (см. kvalon-cli --help)\n"
                         : "kvalon-cli: unknown option --help-me" + kUsageHint)
              : (russian ? "kvalon-cli: параметр --lang принимает ru или en (см. kvalon-cli "
                           "--help)\n"
                         : "kvalon-cli: option --lang takes ru or en" + kUsageHint);
      EXPECT_EQ(result.err, expected);
      // A refused --lang prints nothing on stdout.
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.status, 2);
    }
  }
  // After "--", "--lang" is an operand.
  LocaleScope scope("C.UTF-8", nullptr, nullptr);
  // After "--", "--lang" reaches calc as its first key and is refused as no calculator key, with
  // status 2.
  const CliResult key = RunCli({"calc", "--", "--lang"});
  EXPECT_EQ(key.status, 2);
  EXPECT_TRUE(key.err.starts_with("kvalon-cli: key 1 (\"--lang\") is no calculator key")) << key.err;
}

}  // namespace
}  // namespace kv::test
