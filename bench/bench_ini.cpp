// The settings store: one ElIni save into a typical "save.ft" (all eight
// sections present), written at once, lock, merge, flush and atomic
// replacement included; the same save written behind (what the element's
// caller waits for); one background write of that file, from the save to
// the writer's end; one load; and the text edit alone, to show what the
// file system costs.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PeakMemory.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/SettingsStore.h"
#include "elements/ElIni.h"
#include "runtime/Core.h"
#include "support/RecordingPlatform.h"

namespace {

const char TypicalFile[] =
    "[savedate]\r\nDATA=2\r\n[savt]\r\nDATA=0\r\n"
    "[savedate1]\r\nDATA=36.6\r\n[savt1]\r\nDATA=0\r\n"
    "[savedate3]\r\nDATA=1500\r\n[savt3]\r\nDATA=2\r\n"
    "[savedate4]\r\nDATA=0.75\r\n[savt4]\r\nDATA=5\r\n";

// A scratch directory standing in for the executable's, with a typical
// file; installed, dispatch on.
class BenchPlatform : public kv::test::RecordingPlatform {
 public:
  BenchPlatform() { WriteFile(TypicalFile); }

 private:
  kv::test::InstalledPlatform installed_{*this, true};
};

kv::ElIni MakeStore(const char* section, bool isText) {
  kv::ElIni ini;
  ini.FileName = "save.ft";
  ini.Section = section;
  ini.Key = "DATA";
  ini.IsText = isText;
  return ini;
}

// Each iteration saves a different value, so each one really rewrites. The
// counters give the median and 90th percentile of single saves: the mean is
// ruled by the few saves that wait for the disk. Argument 1: written behind.
void BM_ElIniSave(benchmark::State& state) {
  BenchPlatform platform;
  kv::SetSettingsWriteBehind(state.range(0) != 0);
  kv::ElIni ini = MakeStore("savedate1", true);
  const kv::Link save = kv::Point<&kv::ElIni::doSave>(&ini);
  double value = 36.6;
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    kv::TData data;
    kv::MakeReal(data, value);
    kv::Emit(save, data);
    value += 1.25;
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  kv::WaitForSettingsWrites();  // after the timed loop
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
}
BENCHMARK(BM_ElIniSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One save handed to the writer and the writer's whole write of it.
void BM_BackgroundWrite(benchmark::State& state) {
  BenchPlatform platform;
  kv::SetSettingsWriteBehind(true);
  kv::ElIni ini = MakeStore("savedate1", true);
  const kv::Link save = kv::Point<&kv::ElIni::doSave>(&ini);
  double value = 36.6;
  for (auto _ : state) {
    kv::TData data;
    kv::MakeReal(data, value);
    kv::Emit(save, data);
    kv::WaitForSettingsWrites();
    value += 1.25;
  }
}
BENCHMARK(BM_BackgroundWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ElIniLoad(benchmark::State& state) {
  BenchPlatform platform;
  kv::ElIni ini = MakeStore("savt4", false);
  const kv::Link load = kv::Point<&kv::ElIni::doLoad>(&ini);
  for (auto _ : state) {
    kv::TData data;
    kv::Emit(load, data);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_ElIniLoad)->Unit(benchmark::kMicrosecond);

void BM_WriteIniValueText(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<std::string> text = kv::WriteIniValue(TypicalFile, "savt4", "DATA", "11");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteIniValueText);

// A "save.ft" of `megabytes` with the key saved at its very end, the whole
// file rewritten by every save: the time of one save, the lock held all
// that time, and the most memory the process took for the file above what
// it took before reading it (peak_MB; over_file_MB is that less the file).
void BM_LargeFileSave(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0)) << 20;
  BenchPlatform platform;
  {
    std::ofstream file(platform.SaveFt(), std::ios::binary | std::ios::trunc);
    file << "[pad]\r\n";
    std::string line = "k=" + std::string(100, 'x') + "\r\n";
    for (size_t written = 7; written < size; written += line.size()) file << line;
    file << "[savedate1]\r\nDATA=1\r\n";
  }
  const size_t fileSize = std::filesystem::file_size(platform.SaveFt());
  kv::bench::PeakMemory memory;
  benchmark::DoNotOptimize(kv::LoadIniString("save.ft", "savedate1", "DATA"));
  int value = 2;
  for (auto _ : state) kv::SaveIniValue("save.ft", "savedate1", "DATA", std::to_string(value++));
  state.counters["file_MB"] = static_cast<double>(fileSize) / (1 << 20);
  memory.Report(state, platform.SaveFt());
}
BENCHMARK(BM_LargeFileSave)->Arg(100)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
