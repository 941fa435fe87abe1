// The commands of kvalon-cli, run against the program's own schemes.
#include "cli/CliCommands.h"

#include "cli/Boundary.h"
#include "cli/Messages.h"
#include "cli/SettingsReport.h"
#include "cli/UnitNames.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "elements/ElMemory.h"
#include "mathparse/ElFormula.h"
#include "mathparse/MathParse.h"
#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "runtime/Scheme.h"
#include "screens/ElExactRow.h"
#include "screens/ExactConversion.h"
#include "screens/QuantityScreen.h"
#include "screens/ScreenPanels.h"
#include "screens/further/ElQuantitySwitch.h"
#include "screens/calculator/CalculatorPanel.h"
#include "shell/ElFactorsChoice.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"
#include "widgets/WindowRules.h"

namespace kv::cli {

namespace {

// ---------------------------------------------------------------- output

void Print(std::string_view text) { WriteOut(text); }

// A message box's text on stderr, one line per line of the box.
class CliPlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view) override {
    std::string lines;
    for (char c : FromScheme(text))
      if (c != '\r') lines += c;
    if (lines.empty() || lines.back() != '\n') lines += '\n';
    WriteErr(lines);
    ++shown;
  }
  void OpenUrl(std::string_view) override {}  // no link button is clicked here
  // A run is one moment for its user: of what the settings store tells,
  // only its last word (the loss at exit) is printed, once the run ends.
  void SettingsNotSaved(std::string_view text) override { notSaved = text; }

  int shown = 0;  // message boxes shown
  std::string notSaved;  // the store's last report, Windows-1251
};

CliPlatform* platformOfRun = nullptr;
// The run was told which factors to use (--factors): the file's choice waits.
bool factorsGiven = false;

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// ---------------------------------------------------------------- quantities

// The command line's screens are the quantities, kEveryQuantity: a unit's
// `screen` is its quantity's position there. Each is shown by one screen of
// the main window, at its tab, as that screen's quantity `shown`.
struct Shown {
  int tab;
  int shown;
};

Shown WhereShown(int quantity) {
  const CatalogQuantity* wanted = kEveryQuantity[static_cast<size_t>(quantity)];
  for (size_t tab = 0; tab < kScreenPlans.size(); ++tab) {
    const std::span<const CatalogQuantity* const> shown =
        QuantityScreen(*kScreenPlans[tab]).Quantities();
    for (size_t k = 0; k < shown.size(); ++k)
      if (shown[k] == wanted) return {static_cast<int>(tab), static_cast<int>(k)};
  }
  return {0, 0};  // every quantity is some screen's (a test checks)
}

std::string_view QuantityName(int quantity) {
  return kEveryQuantity[static_cast<size_t>(quantity)]->name;
}

// The quantity named in English or by its caption (a tab's, or an item of
// the further tab's list), in any case; nullopt when there is none. Known
// without building any screen.
std::optional<int> FindScreen(const std::string& name) {
  for (size_t q = 0; q < kEveryQuantity.size(); ++q)
    if (SameWord(name, kEveryQuantity[q]->name) ||
        SameWord(name, FromScheme(kEveryQuantity[q]->caption)))
      return static_cast<int>(q);
  return std::nullopt;
}

// The unit list items of a quantity, UTF-8, as its screen shows them.
std::vector<std::string> UnitItems(int quantity) {
  const Shown where = WhereShown(quantity);
  const QuantityScreen screen(*kScreenPlans[static_cast<size_t>(where.tab)]);
  const std::vector<std::string> items =
      screen.Quantities().size() == 1
          ? screen.UnitItems()
          : SplitLines(UnitListItems(*kEveryQuantity[static_cast<size_t>(quantity)]));
  std::vector<std::string> utf8;
  for (const std::string& item : items) utf8.push_back(FromScheme(item));
  return utf8;
}

// Every quantity's unit list items, in the order of kEveryQuantity.
std::vector<std::vector<std::string>> UnitLists() {
  std::vector<std::vector<std::string>> lists;
  for (size_t q = 0; q < kEveryQuantity.size(); ++q)
    lists.push_back(UnitItems(static_cast<int>(q)));
  return lists;
}

// "pressure, temperature, ...": every quantity's name.
std::string QuantityNames() {
  std::string names;
  for (const CatalogQuantity* quantity : kEveryQuantity)
    names += (names.empty() ? "" : ", ") + std::string(quantity->name);
  return names;
}

// "pressure бар, temperature градус Цельсия, ...": the units a name matched.
std::string Candidates(const std::vector<UnitMatch>& matches) {
  std::string out;
  for (const UnitMatch& match : matches) {
    const std::vector<std::string> items = UnitItems(match.screen);
    if (!out.empty()) out += ", ";
    out += std::string(QuantityName(match.screen)) + " " +
           ListName(items[static_cast<size_t>(match.index)]);
  }
  return out;
}

// True when `text` (UTF-8) may be a VALUE: a number or its beginning.
bool ValueLike(const std::string& text) {
  std::optional<std::string> typed = NumberFieldText(text);
  return typed && ClassifyNumberText(*typed) != NumberTextKind::Refused;
}

// What convert prints beyond the rows: the name the unit was accepted by,
// and the one row asked for.
struct Choice {
  std::string alias;                   // UTF-8
  std::optional<std::string> onlyRow;  // the label of the row to print alone, UTF-8
};

// The result rows, one line each, or the JSON object of the screen. With a
// row asked for, only its text (or the object with that row alone).
// The ASCII id of the unit of `quantity` whose row is labelled `label`
// (UTF-8); "" for none.
std::string UnitId(const CatalogQuantity& quantity, const std::string& label) {
  for (const CatalogUnit& unit : quantity.units)
    if (FromScheme(unit.rowLabel) == label) return std::string(unit.symbol);
  return "";
}

std::string ScreenText(const QuantityScreen& screen, const CatalogQuantity& quantity, bool json,
                       bool withInput, const Choice* choice = nullptr) {
  int selected = screen.UnitList()->Selected();
  const std::vector<std::string> items = ItemsOf(screen.UnitList());
  std::optional<std::string> unit;
  if (selected >= 0 && static_cast<size_t>(selected) < items.size())
    unit = items[static_cast<size_t>(selected)];
  std::string value = TextOf(screen.ValueField());
  std::string out;
  if (json) {
    out = "{\"screen\": " + JsonString(quantity.name) + ", \"value\": " + JsonString(value) +
          ", \"unit\": " + (unit ? JsonString(*unit) : "null");
    if (choice != nullptr) out += ", \"alias\": " + JsonString(choice->alias);
    out += ", \"rows\": [";
  } else if (withInput) {
    out = "value\t" + value + "\nunit\t" + unit.value_or("") + "\n";
  }
  bool first = true;
  for (const ResultRow& row : screen.Rows()) {
    if (!row.field->visible) continue;  // no unit of the quantity shown
    std::string label = CaptionOf(row.label);
    std::string text = TextOf(row.field);
    if (choice != nullptr && choice->onlyRow && label != *choice->onlyRow) continue;
    if (!json && choice != nullptr && choice->onlyRow) {
      out += text + "\n";
      continue;
    }
    if (!json) {
      out += label + "\t" + text + "\n";
      continue;
    }
    out += (first ? "" : ", ") + std::string("{\"unit\": ") + JsonString(label) +
           ", \"id\": " + JsonString(UnitId(quantity, label)) + ", \"text\": " +
           JsonString(text) + "}";
    first = false;
  }
  if (json) out += "]}\n";
  return out;
}

// A run told which factors to use (--factors) keeps them in its main
// scheme whatever the file chose.
void KeepGivenFactors(MainSchemeLife& run) { run.Scheme().factorsChoice->fixed = factorsGiven; }

// What a run on one screen builds. With a settings file, the whole main
// scheme, as the window program runs it: every screen restores from the
// file at start, and one may write back to it then (the temperature screen
// its unit). Without one, nothing of the other screens can be seen, so the
// screen is built alone, held as the main scheme holds it (ScreenHost),
// and started as the main window starts it: dispatch on, then its restore.
class ScreenRun {
 public:
  ScreenRun(int quantity, bool withSettings) : where_(WhereShown(quantity)) {
    if (withSettings) {
      whole_.emplace();
      KeepGivenFactors(*whole_);
    } else {
      alone_ = std::make_unique<ScreenHost>(*kScreenPlans[static_cast<size_t>(where_.tab)]);
    }
  }
  ~ScreenRun() {
    if (!alone_) return;
    DisableDispatch();
    alone_.reset();
    ResetRuntime();
  }
  ScreenRun(const ScreenRun&) = delete;
  ScreenRun& operator=(const ScreenRun&) = delete;

  const QuantityScreen& screen() const {
    return alone_ ? alone_->screen : whole_->Scheme().Screen(where_.tab);
  }
  // Start-up: the screen restores the settings file (every screen does,
  // when all are built); a screen of several quantities then shows the one
  // asked for, as a look that chooses nothing in the file.
  void Start() {
    if (whole_) {
      whole_->Start();
    } else {
      EnableDispatch();
      EmitNull(Point<&ElContainer::Inputs>(alone_->screen.Container(PanelPlace::Input), 1));
    }
    if (auto* panel = screen().Panel<further::InputPanel>(PanelPlace::Input))
      panel->quantitySwitch->Choose(where_.shown, false);
  }
  // The user chooses the screen's tab, where there are tabs, and on a
  // screen of several quantities the quantity.
  void ChooseTab() {
    if (whole_) whole_->Scheme().tabStrip->UserSelectTab(where_.tab);
    if (auto* panel = screen().Panel<further::InputPanel>(PanelPlace::Input))
      panel->quantityList->UserPick(where_.shown);
  }

 private:
  Shown where_;
  std::optional<MainSchemeLife> whole_;
  std::unique_ptr<ScreenHost> alone_;
};

int UsageError(std::string_view message) {
  PrintError(message);
  return ExitUsage;
}

int UnknownScreen(const std::string& name) {
  return UsageError(
      Say("unknown screen \"{1}\"; the screens are {2}", {name, QuantityNames()}));
}

// ---------------------------------------------------------------- commands

// The unit a name gives, within `screen` or on any screen; prints why not
// and gives nullopt when it names none or several.
std::optional<UnitMatch> OneUnit(std::optional<int> screen, const std::string& name) {
  std::vector<UnitMatch> matches = MatchUnit(UnitLists(), screen, name);
  if (matches.size() == 1) return matches.front();
  std::vector<OtherCaseMatch> otherCase =
      matches.empty() ? NamesInOtherCase(UnitLists(), screen, name)
                      : std::vector<OtherCaseMatch>{};
  if (!otherCase.empty()) {
    // Each symbol with its unit's name in words, so the factor is plain.
    std::string meant;
    for (size_t i = 0; i < otherCase.size(); ++i) {
      const OtherCaseMatch& match = otherCase[i];
      std::string symbol = "\"" + match.name + "\" (" + match.fullName + ")";
      if (i == 0 || match.screen != otherCase[i - 1].screen)
        symbol = Say("the {1} screen has {2}", {QuantityName(match.screen), symbol});
      meant += (i == 0 ? "" : Say(" or ")) + symbol;
    }
    PrintError(Say("no unit \"{1}\"; {2}", {name, meant}));
  } else if (matches.empty() && screen) {
    std::string where(QuantityName(*screen));
    PrintError(Say("no unit \"{1}\" on the {2} screen (see kvalon-cli units {2})", {name, where}));
  } else if (matches.empty()) {
    PrintError(Say("no unit \"{1}\" on any screen (see kvalon-cli units)", {name}));
  } else {
    PrintError(Say(screen ? "the unit \"{1}\" is ambiguous: {2}"
                          : "the unit \"{1}\" is ambiguous: {2}; name the screen",
                   {name, Candidates(matches)}));
  }
  return std::nullopt;
}

// convert [SCREEN] VALUE UNIT [TO]. Of three operands, a first one that is
// a screen, or that cannot be a number, is SCREEN; else they are VALUE UNIT TO.
// The operands are read before anything is built; then the one screen.
int Convert(const CliRequest& request) {
  const std::vector<std::string>& ops = request.operands;
  std::optional<int> tab;
  size_t next = 0;  // where VALUE stands
  const bool firstIsScreen = FindScreen(ops[0]).has_value();
  // Of three, a first operand that cannot be a number before one that can
  // is a screen misspelt; two that cannot are VALUE UNIT TO.
  if (ops.size() == 4 ||
      (ops.size() == 3 && (firstIsScreen || (!ValueLike(ops[0]) && ValueLike(ops[1])))) ||
      (ops.size() == 2 && firstIsScreen)) {
    if (ops.size() == 2)
      return UsageError(Say("{1} (see kvalon-cli --help)",
                            {Say("too few operands; usage: {1}",
                                 {"convert [SCREEN] VALUE UNIT [TO]"})}));
    tab = FindScreen(ops[0]);
    if (!tab) return UnknownScreen(ops[0]);
    next = 1;
  }
  const std::string& value = ops[next];
  std::optional<UnitMatch> unit = OneUnit(tab, ops[next + 1]);
  if (!unit) return ExitUsage;
  tab = unit->screen;
  Choice choice{unit->accepted, std::nullopt};
  if (next + 2 < ops.size()) {
    std::optional<UnitMatch> to = OneUnit(tab, ops[next + 2]);
    if (!to) return ExitUsage;
    for (const UnitNames& names : AllUnitNames())
      if (names.screen == to->screen && names.index == to->index)
        choice.onlyRow = std::string(names.rowLabel);
  }
  // The field's own rule, asked before anything is typed or saved.
  std::optional<std::string> asTyped = NumberFieldText(value);
  if (!asTyped || ClassifyNumberText(*asTyped) == NumberTextKind::Refused) {
    PrintError(Say("VALUE \"{1}\" is not a number", {value}));
    return ExitRefused;
  }
  const std::string typed = *asTyped;
  if (ClassifyNumberText(typed) == NumberTextKind::AcceptedWithZero) {
    PrintError(Say("\"{1}\" is only the beginning of a number", {value}));
    return ExitRefused;
  }
  if (!IsWholeNumberText(typed)) {
    PrintError(Say("the value field refuses \"{1}\": beyond the range of numbers", {value}));
    return ExitRefused;
  }
  ScreenRun run(*tab, request.settings.has_value());
  const QuantityScreen& screen = run.screen();
  run.Start();  // the settings file's choice of factors is in place from here
  if (CurrentFactors() == Factors::Exact) {
    const CatalogQuantity& quantity = *kEveryQuantity[static_cast<size_t>(*tab)];
    std::string small = typed;  // read as the field reads it: capitals made small
    for (char& c : small)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (BelowLowest(quantity, quantity.units[static_cast<size_t>(unit->index)],
                    TextToReal(small))) {
      PrintError(Say("VALUE \"{1}\" is below absolute zero", {value}));
      return ExitRefused;
    }
  }
  run.ChooseTab();
  screen.UnitList()->UserPick(unit->index);
  screen.ValueField()->UserEdit(typed, static_cast<int>(typed.size()));
  if (screen.ValueField()->Text() != typed) {
    PrintError(Say("VALUE \"{1}\" is not a number", {value}));
    return ExitRefused;
  }
  Print(ScreenText(screen, *kEveryQuantity[static_cast<size_t>(*tab)], request.json, false,
                   &choice));
  return ExitDone;
}

int Show(const CliRequest& request) {
  std::optional<int> tab = FindScreen(request.operands[0]);
  if (!tab) return UnknownScreen(request.operands[0]);
  ScreenRun run(*tab, request.settings.has_value());
  run.Start();
  Print(ScreenText(run.screen(), *kEveryQuantity[static_cast<size_t>(*tab)], request.json, true));
  return ExitDone;
}

// INDEX<TAB>NAME<TAB>OTHER NAMES, one line per unit of the screen at `tab`.
std::string UnitLines(int tab, std::string_view prefix) {
  std::string out;
  const std::vector<std::string> items = UnitItems(tab);
  for (size_t i = 0; i < items.size(); ++i) {
    out += std::string(prefix) + std::to_string(i) + "\t" + ListName(items[i]);
    for (const UnitNames& names : AllUnitNames())
      if (names.screen == tab && names.index == static_cast<int>(i)) {
        out += '\t';
        out += OtherNames(names, ListName(items[i]));
      }
    out += "\n";
  }
  return out;
}

// Lists what the unit lists hold once built; nothing is built or started,
// so no settings file is read.
int Units(const CliRequest& request) {
  if (!request.operands.empty()) {
    std::optional<int> tab = FindScreen(request.operands[0]);
    if (!tab) return UnknownScreen(request.operands[0]);
    Print(UnitLines(*tab, ""));
    return ExitDone;
  }
  std::string out;
  for (size_t q = 0; q < kEveryQuantity.size(); ++q)
    out += UnitLines(static_cast<int>(q), std::string(QuantityName(static_cast<int>(q))) + "\t");
  Print(out);
  return ExitDone;
}

int Calc(const CliRequest& request) {
  MainSchemeLife run;
  KeepGivenFactors(run);
  calculator::CalculatorPanel* calculator = run.Scheme().CalculatorPanel();
  std::vector<ElButton*> keys;
  for (size_t i = 0; i < request.operands.size(); ++i) {
    const std::string& key = request.operands[i];
    // A key of one character presses what it presses on the keyboard (a
    // decimal comma the point); a longer one names its button ("CE").
    const std::string_view caption =
        key.size() == 1
            ? CalculatorCaption(CalculatorKey::Character, static_cast<unsigned char>(key[0]))
            : std::string_view(key);
    ElButton* button = calculator->Button(caption);
    if (button == nullptr)
      return UsageError(
          Say("key {1} (\"{2}\") is no calculator key; the keys are 0-9 . + - * / = CE",
              {std::to_string(i + 1), key}));
    keys.push_back(button);
  }
  run.Start();
  run.Scheme().tabStrip->UserSelectTab(TemperatureTab);  // the calculator's first tab
  for (size_t i = 0; i < keys.size(); ++i) {
    keys[i]->UserClick();
    if (request.trace)
      Print(request.operands[i] + "\t" + CaptionOf(calculator->firstOperand) + "\t" +
            TextOf(calculator->display) + "\n");
  }
  if (!request.trace) Print(TextOf(calculator->display) + "\n");
  // The calculator showed its error message (on stderr): a failure.
  return platformOfRun != nullptr && platformOfRun->shown > 0 ? ExitFailed : ExitDone;
}

// Receives the formula element's result.
class ResultCatcher : public Element {
 public:
  void doResult(TData& data, uint16_t) {
    received = true;
    value = AsReal(data);
  }
  bool received = false;
  double value = 0.0;
};

// One formula element whose arguments are memories holding texts.
class EvalScheme : public Scheme {
 public:
  EvalScheme(std::string_view formulaText, const std::vector<std::string>& arguments,
             bool degrees) {
    formula = Add<ElFormula>();
    for (size_t i = 0; i < arguments.size(); ++i) memories.push_back(Add<ElMemory>());
    catcher = Add<ResultCatcher>();

    formula->SetArgumentCount(static_cast<int>(arguments.size()));
    formula->SetFormula(formulaText);
    formula->SetDefault(0);
    formula->SetAngleInDegrees(degrees ? 1 : 0);
    formula->ResultIsReal = 1;
    for (size_t i = 0; i < arguments.size(); ++i) memories[i]->SetInitialText(arguments[i]);

    for (size_t i = 0; i < arguments.size(); ++i)
      formula->Argument(static_cast<int>(i) + 1) = Point<&ElMemory::Content>(memories[i]);
    formula->onResult = Point<&ResultCatcher::doResult>(catcher);
  }

  ElFormula* formula;
  std::vector<ElMemory*> memories;
  ResultCatcher* catcher;
};

// The first "%n" of `formula` (Windows-1251) with n beyond `given`
// arguments, as the formula language's scan finds the references; nullopt
// when every reference has its argument. The formula element would call it
// a syntax error.
std::optional<int> FirstMissingArgument(std::string_view formula, size_t given) {
  for (const std::string& digits : ArgumentReferences(formula)) {
    int64_t n = 0;
    for (char c : digits) n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
    if (n > static_cast<int64_t>(given)) return static_cast<int>(n);
  }
  return std::nullopt;
}

int Eval(const CliRequest& request) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < request.operands.size(); ++i) {
    const std::string& operand = request.operands[i];
    std::optional<std::string> text = i == 0 ? ToScheme(operand) : NumberFieldText(operand);
    if (!text)
      return UsageError(Say("\"{1}\" holds a character that Windows-1251 lacks", {operand}));
    // An ARG is a number as the value field takes it.
    if (i > 0 && !IsWholeNumberText(*text))
      return UsageError(Say("ARG {1} (\"{2}\") is not a number", {std::to_string(i), operand}));
    texts.push_back(*text);
  }
  if (std::optional<int> missing = FirstMissingArgument(texts.front(), texts.size() - 1))
    return UsageError(
        Say("the formula uses %{1} but ARG {1} is missing", {std::to_string(*missing)}));
  std::string formulaText = texts.front();
  texts.erase(texts.begin());
  EvalScheme scheme(formulaText, texts, request.degrees);
  EnableDispatch();
  EmitNull(Point<&ElFormula::doCalc>(scheme.formula));
  ResetRuntime();
  if (!scheme.catcher->received) return ExitFailed;
  Print(RealToText(scheme.catcher->value) + "\n");
  return ExitDone;
}

// Why a write failed (errno), in the tool's language.
std::string WriteFaultText(int error) {
  switch (error) {
    case ENOSPC: return Say("no space left on the device");
    case EFBIG: return Say("the file is too large");
#ifdef EDQUOT
    case EDQUOT: return Say("the disk quota is used up");
#endif
    case EIO: return Say("input/output error");
    case EBADF: return Say("it is closed");
    default: return Say("system error {1}", {std::to_string(error)});
  }
}

}  // namespace

void PrintError(std::string_view message) {
  WriteErr("kvalon-cli: " + std::string(message) + "\n");
}

int RunRequest(const CliRequest& request) {
  switch (request.command) {
    case CommandKind::Help: Print(HelpText()); return ExitDone;
    case CommandKind::Version: Print(VersionText()); return ExitDone;
    default: break;
  }
  CliPlatform platform;
  SetPlatform(&platform);
  platformOfRun = &platform;
  SetSettingsOverride(request.settings, !request.settings.has_value());
  SetSettingsWriteBehind(request.settings.has_value());
  SetSettingsReadOnly(request.command == CommandKind::Show);  // show only reads
  SetCurrentFactors(request.tableFactors ? Factors::Table : Factors::Exact);
  factorsGiven = request.factorsGiven;
  int status = ExitDone;
  switch (request.command) {
    case CommandKind::Convert: status = Convert(request); break;
    case CommandKind::Show: status = Show(request); break;
    case CommandKind::Eval: status = Eval(request); break;
    case CommandKind::Calc: status = Calc(request); break;
    default: status = Units(request); break;
  }
  // What could not be written is told on stderr.
  if (!FinishSettingsWrites()) {
    if (!platform.notSaved.empty())
      WriteErr(SettingsReportText(FromScheme(platform.notSaved)) + "\n");
    if (status == ExitDone) status = ExitNotSaved;
  }
  ResetSettingsStore();
  SetPlatform(nullptr);
  platformOfRun = nullptr;
  return status;
}

int EndOutput(int status) {
  const OutputFaults faults = FlushOutput();
  if (faults.out == 0 && faults.err == 0) return status;
  if (faults.out != 0 && faults.out != EPIPE) {
    PrintError(Say("could not write to standard output: {1}", {WriteFaultText(faults.out)}));
    FlushOutput();
  }
  return status == ExitDone ? ExitNotWritten : status;
}

}  // namespace kv::cli
