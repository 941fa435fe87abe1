// One keystroke on the pressure screen, as a user makes it: from the value
// field's user edit to the twelve result texts set and both "save.ft"
// writes done (locked, atomic replace, in a temporary directory).
//
//   BM_PressureKeystroke          the whole keystroke
//   BM_PressureKeystrokeCompute   the same with settings files switched off:
//                                 checks, fan-outs, products, result texts;
//                                 /0 from the exact definitions, /1 with the
//                                 tables' factors
//   BM_PressureKeystrokeFiles     the two writes alone, as the save scheme's
//                                 stores make them ("savt" then "savedate")
//
//   BM_PressureKeystrokeLockHeld  the whole keystroke while another program
//                                 holds the lock of "save.ft"
//   BM_PressureKeystroke100MB     the whole keystroke with a 100 MB "save.ft",
//                                 and the most memory the program took
//                                 above what it had before it started
//                                 (peak_MB; over_file_MB less the file)
//   BM_PressureStart100MB         the start with a 100 MB "save.ft": the
//                                 main scheme built and every screen
//                                 restored from the file
//
//   BM_FurtherKeystroke           the whole keystroke on the further tab
//                                 (length in metres): ten rows, the
//                                 quantity's two sections written
//   BM_FurtherKeystrokeCompute    the same with settings files switched off,
//                                 beside BM_PressureKeystrokeCompute/0
//   BM_WindowStart                the main scheme built, started (every
//                                 screen restored, no "save.ft") and closed:
//                                 /4 with the first four tabs alone, /5
//                                 with the further tab too
//
// A keystroke changes the value, not the unit: the "savt" write finds its
// value in place and leaves the file untouched; the "savedate" write
// replaces the file. The program writes behind the keystroke, as here;
// the writes still under way when the timing ends are waited for outside
// it. The last two give the median and 90th percentile of single
// keystrokes; the 100 MB one types a key every 150 ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PeakMemory.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"
#include "elements/ElIni.h"
#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "screens/ElExactRow.h"
#include "support/RecordingPlatform.h"
#include "screens/QuantityScreen.h"
#include "shell/ElFactorsChoice.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElEdit.h"
#include "widgets/ElForm.h"
#include "widgets/ElSimpleControls.h"

namespace {

// Two texts a user moves between by typing and deleting one digit.
const std::string kTexts[2] = {"1234.5", "1234.56"};

// The program's main scheme while a benchmark runs it.
std::optional<kv::MainSchemeLife> program;

// Builds and starts the program's main scheme. The factors in use are the
// ones set before: no file's choice replaces them.
kv::MainWindowScheme& StartProgram() {
  program.emplace();
  program->Scheme().factorsChoice->fixed = true;
  program->Start();
  return program->Scheme();
}

// Starts the main scheme and gives the pressure value field.
kv::ElEdit* StartPressureScreen() { return StartProgram().ValueField(kv::PressureTab); }

// The same for the further tab's value field, its first quantity shown.
kv::ElEdit* StartFurtherScreen() {
  kv::MainWindowScheme& main = StartProgram();
  const int further = static_cast<int>(main.Screens().size()) - 1;
  main.tabStrip->UserSelectTab(further);
  return main.ValueField(further);
}

// Closes and destroys the main scheme; the settings store forgets its files.
void StopProgram() {
  program.reset();
  kv::ResetSettingsStore();
}

void WriteBehind() {
  kv::SetSettingsWriteBehind(true);
}

// After the timed loop: the writes still under way.
void WaitForWrites() {
  kv::WaitForSettingsWrites();
}

void RunKeystrokes(benchmark::State& state, kv::ElEdit* field) {
  size_t i = 0;
  for (auto _ : state) {
    const std::string& text = kTexts[++i & 1];
    field->UserEdit(text, static_cast<int>(text.size()));
  }
  WaitForWrites();
}

// The same, timing each keystroke: median and 90th percentile. With a
// `pause`, the keys come as a user types them, the next one while the
// writer is still busy with the last.
void TimeKeystrokes(benchmark::State& state, kv::ElEdit* field,
                    std::chrono::milliseconds pause = {}) {
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& text = kTexts[++i & 1];
    auto start = std::chrono::steady_clock::now();
    field->UserEdit(text, static_cast<int>(text.size()));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (pause.count() > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(pause);
      state.ResumeTiming();
    }
  }
  WaitForWrites();
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}

void BM_PressureKeystroke(benchmark::State& state) {
  kv::test::RecordingPlatform platform;  // "save.ft" in a scratch folder
  kv::SetPlatform(&platform);
  WriteBehind();
  RunKeystrokes(state, StartPressureScreen());
  StopProgram();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureKeystroke)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PressureKeystrokeLockHeld(benchmark::State& state) {
  kv::test::RecordingPlatform platform;  // "save.ft" in a scratch folder
  int fd = open((platform.SaveFt() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 || flock(fd, LOCK_EX) != 0) return state.SkipWithError("no lock");
  pid_t holder = fork();  // keeps the lock it shares until killed
  if (holder == 0) {
    for (;;) pause();
  }
  close(fd);
  kv::SetPlatform(&platform);
  WriteBehind();
  kv::ElEdit* field = StartPressureScreen();
  TimeKeystrokes(state, field);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  StopProgram();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureKeystrokeLockHeld)->Iterations(12)->Unit(benchmark::kMicrosecond);

// A "save.ft" of 100 MB: a large section first, the pressure screen's
// sections at the very end.
void WriteLargeFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (int i = 0; out.tellp() < (100 << 20); ++i) {
    line = "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\r\n";
    if (i == 0) line = "[big]\r\n" + line;
    out << line;
  }
  out << "[savt]\r\nDATA=0\r\n[savedate]\r\nDATA=1234.5\r\n";
}

void BM_PressureKeystroke100MB(benchmark::State& state) {
  kv::test::RecordingPlatform platform;  // "save.ft" in a scratch folder
  WriteLargeFile(platform.SaveFt());
  kv::bench::PeakMemory memory;
  kv::SetPlatform(&platform);
  WriteBehind();
  kv::ElEdit* field = StartPressureScreen();
  TimeKeystrokes(state, field, std::chrono::milliseconds(150));
  memory.Report(state, platform.SaveFt());
  StopProgram();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureKeystroke100MB)->Iterations(30)->Unit(benchmark::kMicrosecond);

void BM_PressureStart100MB(benchmark::State& state) {
  kv::test::RecordingPlatform platform;  // "save.ft" in a scratch folder
  WriteLargeFile(platform.SaveFt());
  kv::SetPlatform(&platform);
  for (auto _ : state) {
    WriteBehind();
    StartPressureScreen();
    state.PauseTiming();
    StopProgram();
    state.ResumeTiming();
  }
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_PressureStart100MB)->Iterations(3)->Unit(benchmark::kMillisecond);

// Arg 0: the rows from the exact definitions (the default); 1: the tables'
// factors.
void BM_PressureKeystrokeCompute(benchmark::State& state) {
  kv::SetSettingsOverride(std::nullopt, true);
  kv::SetCurrentFactors(state.range(0) == 1 ? kv::Factors::Table : kv::Factors::Exact);
  RunKeystrokes(state, StartPressureScreen());
  StopProgram();
  kv::SetCurrentFactors(kv::Factors::Exact);
  kv::SetSettingsOverride(std::nullopt, false);
}
BENCHMARK(BM_PressureKeystrokeCompute)->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PressureKeystrokeFiles(benchmark::State& state) {
  kv::test::RecordingPlatform platform;
  kv::test::InstalledPlatform installed(platform, true);
  kv::ElIni index;
  index.FileName = "save.ft";
  index.Section = "savt";
  index.Key = "DATA";
  kv::ElIni text;
  text.FileName = "save.ft";
  text.Section = "savedate";
  text.Key = "DATA";
  text.IsText = true;
  size_t i = 0;
  for (auto _ : state) {
    kv::TData unit;
    kv::MakeInteger(unit, 0);
    index.doSave(unit, 0);
    kv::TData value;
    kv::MakeReal(value, kv::TextToReal(kTexts[++i & 1]));
    text.doSave(value, 0);
  }
}
BENCHMARK(BM_PressureKeystrokeFiles)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FurtherKeystroke(benchmark::State& state) {
  kv::test::RecordingPlatform platform;
  kv::SetPlatform(&platform);
  WriteBehind();
  RunKeystrokes(state, StartFurtherScreen());
  StopProgram();
  kv::SetPlatform(nullptr);
}
BENCHMARK(BM_FurtherKeystroke)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FurtherKeystrokeCompute(benchmark::State& state) {
  kv::SetSettingsOverride(std::nullopt, true);
  RunKeystrokes(state, StartFurtherScreen());
  StopProgram();
  kv::SetSettingsOverride(std::nullopt, false);
}
BENCHMARK(BM_FurtherKeystrokeCompute)->Repetitions(9)->ReportAggregatesOnly(true);

// Arg: how many tabs, the first four alone or all of kScreenPlans.
void BM_WindowStart(benchmark::State& state) {
  const std::vector<const kv::ScreenPlan*> all(kv::kScreenPlans.begin(), kv::kScreenPlans.end());
  const std::span<const kv::ScreenPlan* const> plans =
      std::span(all).first(static_cast<size_t>(state.range(0)));
  kv::SetSettingsOverride(std::nullopt, true);
  for (auto _ : state) {
    {
      kv::MainWindowScheme scheme(plans);
      kv::StartMainWindow(*scheme.mainWindow);
      scheme.mainWindow->UserClose();
    }
    kv::ResetRuntime();
  }
  kv::SetSettingsOverride(std::nullopt, false);
}
BENCHMARK(BM_WindowStart)
    ->Arg(4)
    ->Arg(static_cast<int64_t>(kv::kScreenPlans.size()))
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
