// One keystroke on the pressure screen, as a user makes it: from the value
// field's user edit to the twelve result texts set and both "save.ft"
// writes done (locked, atomic replace, in a temporary directory).
//
//   BM_PressureKeystroke          the whole keystroke
//   BM_PressureKeystrokeCompute   the same with settings files switched off:
//                                 checks, fan-outs, products, result texts
//   BM_PressureKeystrokeFiles     the two writes alone, as the save scheme's
//                                 stores make them ("savt" then "savedate")
//
// A keystroke changes the value, not the unit: the "savt" write finds its
// value in place and leaves the file untouched; the "savedate" write
// replaces the file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "settings/IniFile.h"
#include "elements/ElIni.h"
#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElEdit.h"

namespace {

// "save.ft" in a fresh temporary directory, removed afterwards.
class TempDirPlatform : public kv::ConsolePlatform {
 public:
  TempDirPlatform() {
    std::string pattern = kv::ConsolePlatform::TempDir() + "kvbenchXXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern + "/";
  }
  ~TempDirPlatform() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  std::string ExecutableDir() override { return dir_; }
  bool Ready() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

// Two texts a user moves between by typing and deleting one digit.
const std::string kTexts[2] = {"1234.5", "1234.56"};

// Starts the program's main scheme and gives the pressure value field.
kv::ElEdit* StartPressureScreen() {
  kv::MainWindowScheme& main = kv::BuildMainScheme();
  kv::StartMainScheme();
  return main.ValueField(kv::PressureTab);
}

void StopProgram() {
  kv::CloseMainScheme();
  kv::DestroyMainScheme();
}

void RunKeystrokes(benchmark::State& state, kv::ElEdit* field) {
  size_t i = 0;
  for (auto _ : state) {
    const std::string& text = kTexts[++i & 1];
    field->UserEdit(text, static_cast<int>(text.size()));
  }
}

void BM_PressureKeystroke(benchmark::State& state) {
  TempDirPlatform platform;
  if (!platform.Ready()) return state.SkipWithError("no temporary directory");
  kv::SetPlatform(&platform);
  RunKeystrokes(state, StartPressureScreen());
  StopProgram();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureKeystroke)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PressureKeystrokeCompute(benchmark::State& state) {
  kv::SetSettingsOverride(std::nullopt, true);
  RunKeystrokes(state, StartPressureScreen());
  StopProgram();
  kv::SetSettingsOverride(std::nullopt, false);
}
BENCHMARK(BM_PressureKeystrokeCompute)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PressureKeystrokeFiles(benchmark::State& state) {
  TempDirPlatform platform;
  if (!platform.Ready()) return state.SkipWithError("no temporary directory");
  kv::SetPlatform(&platform);
  kv::ElIni index;
  index.FileName = "save.ft";
  index.Section = "savt";
  index.Key = "DATA";
  kv::ElIni text;
  text.FileName = "save.ft";
  text.Section = "savedate";
  text.Key = "DATA";
  text.IsText = true;
  kv::EnableDispatch();
  size_t i = 0;
  for (auto _ : state) {
    kv::TData unit;
    kv::MakeInteger(unit, 0);
    index.doSave(unit, 0);
    kv::TData value;
    kv::MakeReal(value, kv::TextToReal(kTexts[++i & 1]));
    text.doSave(value, 0);
  }
  kv::ResetRuntime();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureKeystrokeFiles)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
