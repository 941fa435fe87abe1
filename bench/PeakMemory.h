// The memory a benchmark takes at its peak, from /proc/self/status (Linux).
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kv::bench {

// A /proc/self/status field in kB ("VmRSS", "VmHWM"); 0 when unknown.
inline long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.starts_with(prefix)) {
      long kb = 0;
      for (char c : line.substr(prefix.size()))
        if (c >= '0' && c <= '9') kb = kb * 10 + (c - '0');
      return kb;
    }
  return 0;
}

// The most memory taken since it was made, above what was taken before,
// reported beside the size of a file: "peak_MB" and "over_file_MB".
class PeakMemory {
 public:
  PeakMemory() : before_(StatusKb("VmRSS")) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  }
  void Report(benchmark::State& state, const std::string& file) const {
    const double peak = static_cast<double>(StatusKb("VmHWM") - before_) / 1024.0;
    const double size = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    state.counters["peak_MB"] = peak;
    state.counters["over_file_MB"] = peak - size;
  }

 private:
  long before_;
};

}  // namespace kv::bench
