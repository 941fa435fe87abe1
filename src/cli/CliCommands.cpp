// The commands of kvalon-cli, run against the program's own schemes.
#include "cli/CliCommands.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "elements/ElMemory.h"
#include "mathparse/ElFormula.h"
#include "runtime/Core.h"
#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/Scheme.h"
#include "screens/ScreenParts.h"
#include "screens/area/InputPanel.h"
#include "screens/area/ResultsPanel.h"
#include "screens/calculator/CalculatorPanel.h"
#include "screens/power/LeftResultsPanel.h"
#include "screens/power/InputPanel.h"
#include "screens/power/RightResultsPanel.h"
#include "screens/pressure/EngineeringUnitsPanel.h"
#include "screens/pressure/InputPanel.h"
#include "screens/pressure/SiUnitsPanel.h"
#include "screens/temperature/ResultsPanel.h"
#include "screens/temperature/InputPanel.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElButton.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElLabel.h"
#include "widgets/ElTabControl.h"

namespace kv::cli {

namespace {

// ---------------------------------------------------------------- output

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A message box's text on stderr, one line per line of the box.
class CliPlatform : public Platform {
 public:
  void ShowMessage(std::string_view text, std::string_view) override {
    std::string lines;
    for (char c : Cp1251ToUtf8(text))
      if (c != '\r') lines += c;
    if (lines.empty() || lines.back() != '\n') lines += '\n';
    std::fflush(stdout);  // keeps --trace lines and messages in order
    std::fwrite(lines.data(), 1, lines.size(), stderr);
  }
  void OpenUrl(std::string_view) override {}  // no link button is clicked here
};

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

// ---------------------------------------------------------------- screens

struct ScreenName {
  std::string_view name;
  int tab;
};

constexpr ScreenName kScreens[] = {{"pressure", PressureTab},
                                   {"temperature", TemperatureTab},
                                   {"area", AreaTab},
                                   {"power", PowerTab}};

// What the tool touches of one quantity screen.
struct ScreenParts {
  ElEdit* valueField;
  ElComboBox* unitList;
  std::vector<const std::vector<ResultRow>*> panels;  // left panel first
};

ScreenParts PartsOf(const MainWindowScheme& scheme, int tab) {
  switch (tab) {
    case PressureTab: {
      auto* input = scheme.PressureInputPanel();
      return {input->valueField, input->unitList,
              {&scheme.PressureEngineeringPanel()->rows, &scheme.PressureSIPanel()->rows}};
    }
    case TemperatureTab: {
      auto* input = scheme.TemperatureInputPanel();
      return {input->valueField, input->unitList, {&scheme.TemperatureResultsPanel()->rows}};
    }
    case AreaTab: {
      auto* input = scheme.AreaInputPanel();
      return {input->valueField, input->unitList, {&scheme.AreaResultsPanel()->rows}};
    }
    default: {
      auto* input = scheme.PowerInputPanel();
      return {input->valueField, input->unitList,
              {&scheme.PowerResultsLeftPanel()->rows, &scheme.PowerResultsRightPanel()->rows}};
    }
  }
}

// The tab of a screen named in English or by its tab caption; nullopt when
// there is none.
std::optional<int> FindScreen(const MainWindowScheme& scheme, const std::string& name) {
  for (const ScreenName& screen : kScreens)
    if (screen.name == name) return screen.tab;
  std::string caption;
  if (!Utf8ToCp1251(name, caption)) return std::nullopt;
  const std::vector<std::string>& tabs = scheme.tabStrip->Tabs();
  for (const ScreenName& screen : kScreens)
    if (static_cast<size_t>(screen.tab) < tabs.size() && tabs[screen.tab] == caption)
      return screen.tab;
  return std::nullopt;
}

std::string_view NameOfTab(int tab) {
  for (const ScreenName& screen : kScreens)
    if (screen.tab == tab) return screen.name;
  return "";
}

std::string WithoutTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The position of a unit given by its name as the list shows it (trailing
// spaces optional) or by its 0-based position; nullopt when there is none.
std::optional<int> FindUnit(const std::vector<std::string>& items, const std::string& unit) {
  std::string name;
  if (Utf8ToCp1251(unit, name)) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == name || WithoutTrailingSpaces(items[i]) == name) return static_cast<int>(i);
  }
  int position = -1;
  const char* end = unit.data() + unit.size();
  auto [stop, fault] = std::from_chars(unit.data(), end, position);
  bool digitsOnly = !unit.empty() && unit.front() != '-' && stop == end;
  if (fault == std::errc() && digitsOnly && position >= 0 &&
      static_cast<size_t>(position) < items.size())
    return position;
  return std::nullopt;
}

// The result rows, one line each, or the JSON object of the screen.
std::string ScreenText(const ScreenParts& parts, int tab, bool json, bool withInput) {
  int selected = parts.unitList->Selected();
  const std::vector<std::string>& items = parts.unitList->Items();
  std::optional<std::string> unit;
  if (selected >= 0 && static_cast<size_t>(selected) < items.size())
    unit = Cp1251ToUtf8(items[static_cast<size_t>(selected)]);
  std::string value = Cp1251ToUtf8(parts.valueField->Text());
  std::string out;
  if (json) {
    out = "{\"screen\": " + JsonString(NameOfTab(tab)) + ", \"value\": " + JsonString(value) +
          ", \"unit\": " + (unit ? JsonString(*unit) : "null") + ", \"rows\": [";
  } else if (withInput) {
    out = "value\t" + value + "\nunit\t" + unit.value_or("") + "\n";
  }
  bool first = true;
  for (const std::vector<ResultRow>* panel : parts.panels) {
    for (const ResultRow& row : *panel) {
      std::string label = Cp1251ToUtf8(row.label->Caption());
      std::string text = Cp1251ToUtf8(row.field->Text());
      if (!json) {
        out += label + "\t" + text + "\n";
        continue;
      }
      out += (first ? "" : ", ") + std::string("{\"unit\": ") + JsonString(label) +
             ", \"text\": " + JsonString(text) + "}";
      first = false;
    }
  }
  if (json) out += "]}\n";
  return out;
}

// The main scheme of one run: built at once; started on demand; closed and
// destroyed at the end, as the program does.
class SchemeRun {
 public:
  SchemeRun() : scheme_(BuildMainScheme()) {}
  ~SchemeRun() {
    if (started_) CloseMainScheme();
    DestroyMainScheme();
  }
  SchemeRun(const SchemeRun&) = delete;
  SchemeRun& operator=(const SchemeRun&) = delete;

  MainWindowScheme& scheme() { return scheme_; }
  // Start-up: every screen restores the settings file.
  void Start() {
    StartMainScheme();
    started_ = true;
  }
  // Start-up, then the user chooses the tab that shows `tab`'s panels.
  void StartOn(int tab) {
    Start();
    scheme_.tabStrip->UserSelectTab(tab);
  }

 private:
  MainWindowScheme& scheme_;
  bool started_ = false;
};

int UsageError(std::string_view message) {
  PrintError(message);
  return ExitUsage;
}

int UnknownScreen(const std::string& name) {
  return UsageError("unknown screen \"" + name +
                    "\"; the screens are pressure, temperature, area, power");
}

// ---------------------------------------------------------------- commands

int Convert(const CliRequest& request) {
  const std::string& screenName = request.operands[0];
  const std::string& value = request.operands[1];
  const std::string& unitName = request.operands[2];
  SchemeRun run;
  std::optional<int> tab = FindScreen(run.scheme(), screenName);
  if (!tab) return UnknownScreen(screenName);
  ScreenParts parts = PartsOf(run.scheme(), *tab);
  std::optional<int> unit = FindUnit(parts.unitList->Items(), unitName);
  if (!unit) {
    std::string screen(NameOfTab(*tab));
    return UsageError("no unit \"" + unitName + "\" on the " + screen +
                      " screen (see kvalon-cli units " + screen + ")");
  }
  // The field's own rule, asked before anything is typed or saved.
  std::string typed;
  if (!Utf8ToCp1251(value, typed) || ClassifyNumberText(typed) == NumberTextKind::Refused) {
    PrintError("the value field refuses \"" + value + "\"");
    return ExitRefused;
  }
  if (ClassifyNumberText(typed) == NumberTextKind::AcceptedWithZero) {
    PrintError("\"" + value + "\" is only the beginning of a number");
    return ExitRefused;
  }
  run.StartOn(*tab);
  parts.unitList->UserPick(*unit);
  parts.valueField->UserEdit(typed, static_cast<int>(typed.size()));
  if (parts.valueField->Text() != typed) {
    PrintError("the value field refuses \"" + value + "\"");
    return ExitRefused;
  }
  Print(ScreenText(parts, *tab, request.json, false));
  return ExitDone;
}

int Show(const CliRequest& request) {
  SchemeRun run;
  std::optional<int> tab = FindScreen(run.scheme(), request.operands[0]);
  if (!tab) return UnknownScreen(request.operands[0]);
  run.Start();
  Print(ScreenText(PartsOf(run.scheme(), *tab), *tab, request.json, true));
  return ExitDone;
}

std::string UnitLines(const ScreenParts& parts, std::string_view prefix) {
  std::string out;
  const std::vector<std::string>& items = parts.unitList->Items();
  for (size_t i = 0; i < items.size(); ++i)
    out += std::string(prefix) + std::to_string(i) + "\t" + Cp1251ToUtf8(items[i]) + "\n";
  return out;
}

// Lists what the unit lists hold once built; nothing is started, so no
// settings file is read.
int Units(const CliRequest& request) {
  SchemeRun run;
  if (!request.operands.empty()) {
    std::optional<int> tab = FindScreen(run.scheme(), request.operands[0]);
    if (!tab) return UnknownScreen(request.operands[0]);
    Print(UnitLines(PartsOf(run.scheme(), *tab), ""));
    return ExitDone;
  }
  std::string out;
  for (const ScreenName& screen : kScreens)
    out += UnitLines(PartsOf(run.scheme(), screen.tab), std::string(screen.name) + "\t");
  Print(out);
  return ExitDone;
}

int Calc(const CliRequest& request) {
  SchemeRun run;
  calculator::CalculatorPanel* calculator = run.scheme().CalculatorPanel();
  std::vector<ElButton*> keys;
  for (const std::string& key : request.operands) {
    ElButton* button = calculator->Button(key);  // captions are ASCII
    if (button == nullptr)
      return UsageError("no calculator key \"" + key + "\"; the keys are 0-9 . + - * / = CE");
    keys.push_back(button);
  }
  run.StartOn(TemperatureTab);  // the calculator's first tab
  for (size_t i = 0; i < keys.size(); ++i) {
    keys[i]->UserClick();
    if (request.trace)
      Print(request.operands[i] + "\t" + Cp1251ToUtf8(calculator->firstOperand->Caption()) + "\t" +
            Cp1251ToUtf8(calculator->display->Text()) + "\n");
  }
  if (!request.trace) Print(Cp1251ToUtf8(calculator->display->Text()) + "\n");
  return ExitDone;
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

int Eval(const CliRequest& request) {
  std::vector<std::string> texts;
  for (const std::string& operand : request.operands) {
    std::string text;
    if (!Utf8ToCp1251(operand, text))
      return UsageError("\"" + operand + "\" holds a character that Windows-1251 lacks");
    texts.push_back(text);
  }
  std::string formulaText = texts.front();
  texts.erase(texts.begin());
  EvalScheme scheme(formulaText, texts, request.degrees);
  EnableDispatch();
  EmitNull(Point<&ElFormula::doCalc>(scheme.formula));
  ResetRuntime();
  if (!scheme.catcher->received) return ExitFormulaFailed;
  Print(RealToText(scheme.catcher->value) + "\n");
  return ExitDone;
}

}  // namespace

void PrintError(std::string_view message) {
  std::string line = "kvalon-cli: " + std::string(message) + "\n";
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int RunRequest(const CliRequest& request) {
  switch (request.command) {
    case CommandKind::Help: Print(HelpText()); return ExitDone;
    case CommandKind::Version: Print(VersionText()); return ExitDone;
    default: break;
  }
  CliPlatform platform;
  SetPlatform(&platform);
  SetSettingsOverride(request.settings, !request.settings.has_value());
  SetSettingsWriteBehind(request.settings.has_value());
  int status = ExitDone;
  switch (request.command) {
    case CommandKind::Convert: status = Convert(request); break;
    case CommandKind::Show: status = Show(request); break;
    case CommandKind::Eval: status = Eval(request); break;
    case CommandKind::Calc: status = Calc(request); break;
    default: status = Units(request); break;
  }
  // Whatever failed to be written has been told on stderr by now.
  if (!FinishSettingsWrites() && status == ExitDone) status = ExitNotSaved;
  ResetSettingsStore();
  SetPlatform(nullptr);
  std::fflush(stdout);
  return status;
}

}  // namespace kv::cli
