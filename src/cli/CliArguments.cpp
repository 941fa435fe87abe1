// Splitting the command line of kvalon-cli into a request.
#include "cli/CliArguments.h"

#include <string_view>

#include "cli/Messages.h"

#ifndef KVALON_VERSION
// Used only when the build does not define KVALON_VERSION. VersionText pastes it into a string
// literal, so any replacement must also be a string literal.
#define KVALON_VERSION "2.6"
#endif

namespace kv::cli {

namespace {

// One row per command word. It gives the operand count range, checked after every option has been
// taken out of the arguments, and the options the command accepts, which UnwantedOption compares
// against the parsed request.
struct CommandRule {
  std::string_view word;
  CommandKind kind;
  // Counts only the operands after the command word. For example, "convert 2 bar" has 2 operands,
  // the minimum for convert.
  size_t minOperands;
  size_t maxOperands;         // SIZE_MAX: no limit
  bool json, degrees, trace, factors;  // the options it takes
};

// With SIZE_MAX as the maximum, the test count > maxOperands in ParseArguments can never be true,
// so eval and calc take any number of operands.
constexpr size_t Unlimited = SIZE_MAX;

// Convert takes 2 to 4 operands because VALUE and UNIT are required, and an optional SCREEN in
// front and an optional TO after add up to two more. Calc has a minimum of 0 and no maximum, so
// its operand count can never be refused.
constexpr CommandRule kCommands[] = {
    {"convert", CommandKind::Convert, 2, 4, true, false, false, true},
    {"show", CommandKind::Show, 1, 1, true, false, false, true},
    {"eval", CommandKind::Eval, 1, Unlimited, false, true, false, false},
    {"calc", CommandKind::Calc, 0, Unlimited, false, false, true, false},
    {"units", CommandKind::Units, 0, 1, false, false, false, false},
};

// Scans the five rules in order and compares words exactly and case-sensitively, so "Convert" is
// unknown. The pointer returned points into the static table and never dangles.
const CommandRule* FindCommand(std::string_view word) {
  for (const CommandRule& rule : kCommands)
    if (rule.word == word) return &rule;
  return nullptr;
}

// Builds the usage line from the command word plus the operand pattern for that kind. Calc falls
// to the default case and would show the bare word, but its 0-to-unlimited range never brings it
// here.
std::string OperandCountError(const CommandRule& rule, size_t given) {
  std::string usage(rule.word);
  switch (rule.kind) {
    case CommandKind::Convert: usage += " [SCREEN] VALUE UNIT [TO]"; break;
    case CommandKind::Show: usage += " SCREEN"; break;
    case CommandKind::Eval: usage += " FORMULA [ARG...]"; break;
    case CommandKind::Units: usage += " [SCREEN]"; break;
    default: break;
  }
  // Says "too few" only when the count is below the minimum. Otherwise the count was above the
  // maximum; for example, "show a b" gives 2 against a maximum of 1 and reports too many.
  return Say(given < rule.minOperands ? "too few operands; usage: {1}"
                                       : "too many operands; usage: {1}",
             {usage});
}

// The options a request carries that `rule` does not take, as an error.
std::string UnwantedOption(const CommandRule& rule, const CliRequest& request) {
  // Builds the message naming the rejected option and the command word of the rule.
  auto refuse = [&](std::string_view option) {
    return Say("option {1} does not apply to {2}", {option, rule.word});
  };
  // The checks run in a fixed order and return at the first hit, so "eval --json --trace" reports
  // only --json.
  if (request.json && !rule.json) return refuse("--json");
  if (request.degrees && !rule.degrees) return refuse("--degrees");
  if (request.trace && !rule.trace) return refuse("--trace");
  // Tests factorsGiven rather than tableFactors, so even "--factors=exact" is refused on a command
  // that takes no --factors.
  if (request.factorsGiven && !rule.factors) return refuse("--factors");
  return "";
}

// An argument that looks like an option but is none of ours: "--word", or
// "-" and one letter. "-40", "-2.5", "-" and "-%1" stay operands.
bool IsUnknownOption(std::string_view arg) {
  // Any "--" prefix counts as unknown here. This is safe only because ParseArguments tests this
  // function last, after "--", "--help", "--json" and the other known forms have already been
  // matched.
  if (arg.starts_with("--")) return true;
  // Exactly two characters, with a letter second. "-x" is unknown, while "-5", "-%1", "-" and the
  // three-character "-ab" stay operands. "-h" never gets here because it is matched earlier as
  // help.
  return arg.size() == 2 && arg[0] == '-' &&
         ((arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z'));
}

}  // namespace

// Makes a single pass in which options may stand anywhere, even between operands. Only the first
// error is kept, because every assignment checks error.empty(). A later occurrence of --settings,
// --factors or --lang overwrites an earlier one.
ParsedArguments ParseArguments(std::span<const std::string> arguments) {
  ParsedArguments parsed;
  CliRequest& request = parsed.request;
  std::vector<std::string> positional;
  bool help = false, version = false, optionsEnded = false;
  std::string error;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // After "--" every argument is positional, even "--help" or "--json".
    if (optionsEnded) positional.push_back(arg);
    else if (arg == "--") optionsEnded = true;
    else if (arg == "--help" || arg == "-h") help = true;
    else if (arg == "--version") version = true;
    else if (arg == "--json") request.json = true;
    else if (arg == "--degrees") request.degrees = true;
    else if (arg == "--trace") request.trace = true;
    else if (arg == "--settings") {
      // The ++i consumes the file name so it is not read again as an option or operand, even when
      // it starts with "-". As the last argument, "--settings" leaves settings unset and records
      // the error instead.
      if (i + 1 < arguments.size()) request.settings = arguments[++i];
      else if (error.empty()) error = Say("option --settings needs a file name");
    } else if (arg.starts_with("--settings=")) {
      // "--settings=" with nothing after it stores an empty string. The empty-name check after the
      // loop catches that case.
      request.settings = arg.substr(std::string_view("--settings=").size());
    } else if (arg == "--factors" || arg.starts_with("--factors=")) {
      // Stays empty when "--factors" is the last argument, which then fails the exact-or-table
      // test below.
      std::string which;
      if (arg != "--factors") which = arg.substr(std::string_view("--factors=").size());
      else if (i + 1 < arguments.size()) which = arguments[++i];
      // Set even when the value is invalid, so the request still records that the option was
      // given.
      request.factorsGiven = true;
      // Any value other than "table", including an invalid one, leaves the exact factors selected.
      request.tableFactors = which == "table";
      if (which != "table" && which != "exact" && error.empty())
        error = Say("option --factors takes exact or table");
    } else if (arg == "--lang" || arg.starts_with("--lang=")) {
      // Taken either after "=" or from the next argument, which is consumed. When "--lang" is
      // last, the value stays empty and is refused.
      std::string which;
      if (arg != "--lang") which = arg.substr(std::string_view("--lang=").size());
      else if (i + 1 < arguments.size()) which = arguments[++i];
      // Only "ru" and "en" set a language; anything else, including an empty value, becomes an
      // error and leaves request.language as it was.
      if (which == "ru") request.language = Language::Russian;
      else if (which == "en") request.language = Language::English;
      else if (error.empty()) error = Say("option --lang takes ru or en");
    } else if (IsUnknownOption(arg)) {
      // The error is recorded but parsing continues, so a later "--help" still wins.
      if (error.empty()) error = Say("unknown option {1}", {arg});
    } else {
      // Everything not recognised as an option, such as "-40", "-2.5" or the calculator key "-",
      // is kept in order as a positional argument.
      positional.push_back(arg);
    }
  }
  // Help or version anywhere returns before any error, command or operand check. When both are
  // given, help wins.
  if (help || version) {
    request.command = help ? CommandKind::Help : CommandKind::Version;
    return parsed;
  }
  // Covers both "--settings=" and "--settings ''", which store an empty name. It sits after the
  // help check, so "--help --settings=" still prints help.
  if (error.empty() && request.settings && request.settings->empty())
    error = Say("option --settings needs a file name");
  // Option errors come before command errors. For example, "--bogus frob" reports the unknown
  // option, not the unknown command "frob".
  if (!error.empty()) {
    parsed.error = error;
    return parsed;
  }
  if (positional.empty()) {
    parsed.error = Say("no command given");
    return parsed;
  }
  // The first positional argument is the command word, wherever it stands. "--json convert 2 bar"
  // works the same as "convert 2 bar --json".
  const CommandRule* rule = FindCommand(positional.front());
  if (rule == nullptr) {
    parsed.error = Say("unknown command \"{1}\"", {positional.front()});
    return parsed;
  }
  // Set before the operand and option checks, so the command kind is filled in even when an error
  // is returned.
  request.command = rule->kind;
  // Takes every positional argument after the command word, in order and with the options removed.
  // For example, "convert 2 --json bar" gives the operands 2 and bar.
  request.operands.assign(positional.begin() + 1, positional.end());
  size_t count = request.operands.size();
  // The count check comes first, and when it fails the option check is skipped, so at most one
  // error is reported. UnwantedOption returns an empty string when nothing is wrong, which leaves
  // parsed.error empty on success.
  if (count < rule->minOperands || count > rule->maxOperands)
    parsed.error = OperandCountError(*rule, count);
  else
    parsed.error = UnwantedOption(*rule, request);
  return parsed;
}

namespace {

// The Russian counterpart of the English text in HelpText, kept as a raw literal so its quotes,
// angle brackets and backslash-free layout need no escaping. Because the closing delimiter sits on
// its own line, the text ends with a newline.
std::string RussianHelpText() {
  return R"(Вызов: kvalon-cli [--settings ФАЙЛ] КОМАНДА [ОПЕРАНД...] [ПАРАМЕТР...]

Квалон из командной строки. Программа строит собственные экраны
конвертера без окна и работает с ними, как человек у окна: выбирает
единицу, вводит значение, нажимает клавиши калькулятора и печатает то, что
показывают поля. Аргументы и вывод в UTF-8.

Команды
  convert [SCREEN] VALUE UNIT [TO] [--json]
      Выбрать единицу UNIT в списке единиц экрана, ввести VALUE в поле
      значения (как одну вставку) и напечатать каждую строку результата как
      ПОДПИСЬ<TAB>ТЕКСТ: левая панель результатов сверху вниз, затем правая.
      С TO напечатать только текст строки единицы TO, для сценариев.
      SCREEN: pressure, temperature, area или power, или подпись вкладки
      (Давление, Температура, Площадь, Мощность), или одна из величин
      вкладки "Другие": length, mass, volume, volume-flow, mass-flow,
      speed, force, torque, energy, density, dynamic-viscosity,
      kinematic-viscosity, angle, или её название в списке (Длина, ...);
      его можно не указывать,
      если UNIT есть только на одном экране. UNIT и TO: название единицы,
      как его показывает список, подпись её строки результата, ASCII-имя
      или обозначение (bar, kPa, mmHg, mmH2O, kgf/cm2, atm, degC, °F, K,
      degRa, degRe, m2, ha, cal/s, kcal/min, Gcal/h, kW, kJ/h, m, in, ft,
      kg, lb, m3, l, gal, m3/h, gpm, N, kgf, N*m, kWh, kcal, BTU, cP, cSt,
      deg, rad, ...), русское
      обозначение (кгс/см², мм рт. ст., гПа, кДж/ч, сотка, ...; см. "units")
      или её номер в списке SCREEN, начиная с 0; пробелы не важны. В
      обозначении регистр имеет смысл (mW не MW): обозначения совпадают
      только как написаны, целые слова (экраны, полные названия единиц,
      bar, atm, degC) в любом регистре. Имя, верное во всём, кроме
      регистра, отвергается с подсказкой (обозначение и название единицы
      словами); имя, подходящее нескольким единицам, отвергается со
      списком кандидатов. VALUE: число, как его
      принимает поле: 2, -40, .5, 1e3, 1E-3; десятичная запятая (2,5) это
      точка; пробелы, неразрывные и узкие неразрывные пробелы между
      группами цифр и вокруг числа (1 234,5), знак минуса − и
      полноширинные цифры принимаются, как при вставке.
      С --json: одна строка {"screen": ..., "value": ..., "unit": ...,
      "alias": имя, по которому принята UNIT, "rows": [{"unit": ПОДПИСЬ,
      "text": ТЕКСТ}, ...]} (с TO одна строка).
        kvalon-cli convert 2 bar
        kvalon-cli convert 2 bar mmHg                 (печатает 1500.128)
        kvalon-cli convert pressure 2,5 кПа --json
        kvalon-cli convert temperature -40 "градус Фаренгейта"
        kvalon-cli convert 100 degF degC
        kvalon-cli convert area 1 5

  show SCREEN [--json]
      Только восстановление при запуске (из --settings ФАЙЛ или ни из
      чего; файл только читается, не пишется и не блокируется), затем
      экран: строки "value<TAB>..." и "unit<TAB>...", затем строки
      результата, как у convert. С --json объект convert ("unit" равен
      null, если единица не выбрана).
        kvalon-cli show power --settings save.ft

  eval FORMULA [ARG...] [--degrees]
      Вычислить FORMULA на языке формул конвертера; %1, %2, ... это
      аргументы ARG, %0 равно 0; %n без своего ARG это ошибка вызова.
      Каждый ARG должен быть числом, как VALUE у convert. --degrees: углы
      тригонометрических функций в градусах. Печатает результат с 15
      значащими цифрами; при ошибке сообщение элемента формулы идёт в
      stderr.
        kvalon-cli eval "9 / 5 * %1 + 32" 36.6
        kvalon-cli eval "%1 - %2" -2.5 4

  calc KEY... [--trace]
      Нажать клавиши калькулятора по порядку (0-9 . + - * / = CE; ","
      это точка) и напечатать дисплей. Калькулятор считает как
      карманный: 2 + 3 * 4 = даёт 20. --trace печатает после каждой
      клавиши КЛАВИША<TAB>первое число<TAB>дисплей. Сообщение
      калькулятора (деление на ноль) идёт в stderr, следующие клавиши
      всё равно нажимаются, код выхода 1.
        kvalon-cli calc 1 2 + 3 =
        kvalon-cli calc 1 / 3 = --trace

  units [SCREEN]
      Перечислить единицы SCREEN как НОМЕР<TAB>НАЗВАНИЕ<TAB>ДРУГИЕ ИМЕНА
      (подпись строки и прочие имена через запятую): все имена, которые
      принимает convert. Без SCREEN: единицы всех экранов, каждая строка
      начинается с SCREEN<TAB>.
        kvalon-cli units area

Параметры
  --settings ФАЙЛ  ФАЙЛ это "save.ft" этого запуска: экраны берут из него
                   последние значение и единицу при запуске и записывают
                   в него каждое изменение, как программа. Без него
                   запуск не читает и не пишет никаких файлов.
  --json           convert, show: напечатать один объект JSON.
  --factors=КАКИЕ  convert, show: exact (по умолчанию) считает по точным
                   определениям единиц, каждая строка округляется один
                   раз, и ЗНАЧЕНИЕ ниже абсолютного нуля не принимается;
                   table по шестизначным множителям и смещениям 273.16 и
                   459.7 таблиц программы, как прежде.
  --degrees        eval: углы в градусах.
  --trace          calc: печатать состояние после каждой клавиши.
  --lang ru|en     Тексты самой программы (эта справка, сообщения) по-русски
                   или по-английски, какой бы ни была локаль.
  --               Конец параметров: дальше идут операнды.
  -h, --help       Напечатать этот текст.   --version  Напечатать версию.
  Другое --СЛОВО или - с одной буквой это неизвестный параметр. Любой
  другой аргумент, начинающийся с "-" (-40, -2.5, клавиша -), это операнд.

Код выхода
  0  готово;  1  eval: формула не вычислена; calc: калькулятор показал
     сообщение об ошибке (сообщение в stderr);
  2  ошибка вызова (неизвестный параметр, экран, единица, клавиша или
     команда, неоднозначная единица или верная во всём, кроме регистра,
     ARG не число или отсутствует, текст, которого не передать в
     Windows-1251, --lang не ru и не en);
  3  convert: поле значения не приняло VALUE (не число или число вне
     диапазона, 1e400, или с --factors=exact ниже абсолютного нуля) или
     в нём только начало числа ("-", ".", "1e");
     в stdout ничего не печатается.
  4  --settings: изменение не удалось записать в ФАЙЛ (причина в stderr).
  5  stdout или stderr не удалось записать (диск полон, поток закрыт);
     причина в stderr, а канал, который никто не читает, завершает
     программу молча.
  Тексты программы по-русски при русской локали, иначе по-английски, если
  --lang не выбирает язык. Локаль сообщений это первая заданная из LC_ALL,
  LC_MESSAGES, LANG; если она не C и не POSIX, решает первый русский (ru)
  или английский (en) язык в списке LANGUAGE (de:ru_RU:en), если он есть.
)";
}

}  // namespace

// The pieces are joined as adjacent string literals at compile time, giving "kvalon-cli", a space,
// the version and a newline.
std::string VersionText() { return "kvalon-cli " KVALON_VERSION "\n"; }

// Returns the Russian text when SpeaksRussian() is true and the English raw literal otherwise.
// Because the closing delimiter of each text is on a line of its own, both end with a newline.
std::string HelpText() {
  if (SpeaksRussian()) return RussianHelpText();
  return R"(Usage: kvalon-cli [--settings FILE] COMMAND [OPERAND...] [OPTION...]

Квалон from the command line. The tool builds the converter's own screens
without a window and works them as a person at the window would: it picks a
unit, enters a value, presses calculator keys, and prints what the fields
show. Arguments and output are UTF-8.

Commands
  convert [SCREEN] VALUE UNIT [TO] [--json]
      Pick UNIT in the screen's unit list, enter VALUE into its value field
      (as one paste), and print every result row as LABEL<TAB>TEXT: the
      left result panel top to bottom, then the right one. With TO, print
      only the text of the row of unit TO, for scripts.
      SCREEN is pressure, temperature, area or power, or the tab caption
      (Давление, Температура, Площадь, Мощность), or one of the quantities
      of the tab "Другие": length, mass, volume, volume-flow, mass-flow,
      speed, force, torque, energy, density, dynamic-viscosity,
      kinematic-viscosity, angle, or its name in the list (Длина, ...);
      it may be left out when
      UNIT belongs to one screen only. UNIT and TO are a unit's name as the
      list shows it, the label of its result row, an ASCII name or symbol
      (bar, kPa, mmHg, mmH2O, kgf/cm2, atm, degC, °F, K, degRa, degRe,
      m2, ha, cal/s, kcal/min, Gcal/h, kW, kJ/h, m, in, ft, kg, lb, m3, l,
      gal, m3/h, gpm, N, kgf, N*m, kWh, kcal, BTU, cP, cSt, deg, rad,
      ...), a Russian notation
      (кгс/см², мм рт. ст., гПа, кДж/ч, сотка, ...; see "units"), or its
      0-based position on SCREEN; blanks do not matter. In a symbol case
      is meaning (mW is not MW): symbols match only as written, whole
      words (screens, full unit names, bar, atm, degC) in any case. A name
      right but for its case is refused with the symbols meant and their
      units' names in words; a name that fits several units is refused
      with the candidates. VALUE is a number
      as the field takes it: 2, -40, .5, 1e3, 1E-3; a decimal comma (2,5)
      is the point; blanks, no-break and narrow no-break spaces between
      digit groups and around it (1 234,5), the minus sign − and
      full-width digits are taken as a paste takes them.
      With --json: one line {"screen": ..., "value": ..., "unit": ...,
      "alias": the name UNIT was accepted by, "rows": [{"unit": LABEL,
      "text": TEXT}, ...]} (with TO, the one row).
        kvalon-cli convert 2 bar
        kvalon-cli convert 2 bar mmHg                 (prints 1500.128)
        kvalon-cli convert pressure 2,5 кПа --json
        kvalon-cli convert temperature -40 "градус Фаренгейта"
        kvalon-cli convert 100 degF degC
        kvalon-cli convert area 1 5

  show SCREEN [--json]
      Only the start-up restore (from --settings FILE, or nothing; the file
      is only read, never written or locked), then the screen:
      "value<TAB>..." and "unit<TAB>..." lines, then the rows as for
      convert. With --json the object of convert ("unit" is null when no
      unit is selected).
        kvalon-cli show power --settings save.ft

  eval FORMULA [ARG...] [--degrees]
      Evaluate FORMULA in the converter's formula language; %1, %2, ...
      are the ARGs, %0 is 0; a %n without its ARG is wrong usage. Each ARG
      must be a number as the value field takes it (as VALUE of convert).
      --degrees makes the angle functions work in degrees. Prints the
      result with 15 significant digits; a failure prints the formula
      element's message on stderr.
        kvalon-cli eval "9 / 5 * %1 + 32" 36.6
        kvalon-cli eval "%1 - %2" -2.5 4

  calc KEY... [--trace]
      Press the calculator's keys in order (0-9 . + - * / = CE; "," is
      the point) and print the display. The calculator works as a pocket
      calculator: 2 + 3 * 4 = gives 20. --trace prints KEY<TAB>first
      operand<TAB>display after every key instead. A message the calculator
      shows (division by zero) goes to stderr, the keys after it are still
      pressed, and the status is 1.
        kvalon-cli calc 1 2 + 3 =
        kvalon-cli calc 1 / 3 = --trace

  units [SCREEN]
      List the units of SCREEN as INDEX<TAB>NAME<TAB>OTHER NAMES (the
      row label and the ASCII names, comma-separated): every name convert
      accepts. Without SCREEN, every screen's units, each line led by
      SCREEN<TAB>.
        kvalon-cli units area

Options
  --settings FILE  FILE is this run's "save.ft": the screens restore their
                   last value and unit from it at start and write every
                   change to it, exactly as the program does. Without it
                   the run reads and writes no file at all.
  --json           convert, show: print one JSON object.
  --factors=WHICH  convert, show: exact (the default) computes with the
                   units' exact definitions, each row rounded once, and
                   refuses a VALUE below absolute zero; table with the
                   six-digit factors and the offsets 273.16 and 459.7 of
                   the program's tables, as before.
  --degrees        eval: angles in degrees.
  --trace          calc: print the state after every key.
  --lang ru|en     The tool's own texts (this help, its messages) in Russian
                   or in English, whatever the locale.
  --               End of options: what follows is an operand.
  -h, --help       Print this text.   --version  Print the version.
  Another --WORD, or - and one letter, is an unknown option. Any other
  argument that begins with "-" (-40, -2.5, the key -) is an operand.

Exit status
  0  done;  1  eval: the formula failed; calc: the calculator showed its
     error message (the message is on stderr);
  2  wrong usage (unknown option, screen, unit, key or command, an
     ambiguous unit or one right but for its case, an ARG that is not a
     number or is missing, a text that Windows-1251 cannot hold, a --lang
     other than ru or en);
  3  convert: the value field refused VALUE (not a number, or beyond the
     range of numbers, 1e400, or with --factors=exact below absolute
     zero) or holds only the beginning of a number
     ("-", ".", "1e"); nothing is printed on stdout.
  4  --settings: a change could not be written to FILE (the reason is on
     stderr).
  5  stdout or stderr could not be written (a full disk, a closed stream);
     the reason is on stderr, and a pipe nobody reads ends the tool
     quietly.
  The tool's own texts are Russian under a Russian locale, English
  otherwise, unless --lang chooses. The messages' locale is the first of
  LC_ALL, LC_MESSAGES and LANG that is set; unless it is C or POSIX, the
  first Russian (ru) or English (en) entry of LANGUAGE (de:ru_RU:en), if
  any, decides.
)";
}

}  // namespace kv::cli
