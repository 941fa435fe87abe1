// RealToText against snprintf("%.15g") and TextToReal against strtod, on
// the same inputs: values like those the screens show (products of a typed
// number and a unit factor, short typed numbers, small and large ones).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "runtime/Core.h"

namespace {

std::vector<double> ScreenValues() {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-6, 9);
  std::uniform_int_distribution<int> typed(0, 100000);
  std::vector<double> values;
  for (int i = 0; i < 1024; ++i) {
    switch (i % 4) {
      case 0:  // a full-precision product such as 2 bar in psi
      case 1: {
        double scale = 1.0;
        for (int e = exponent(random); e > 0; --e) scale *= 10;
        for (int e = exponent(random); e < 0; ++e) scale /= 10;
        values.push_back(mantissa(random) * scale);
        break;
      }
      case 2:  // a typed number: integer or two decimals
        values.push_back(typed(random) / 100.0);
        break;
      default:  // a whole number
        values.push_back(typed(random));
    }
  }
  return values;
}

const std::vector<double>& Values() {
  static const std::vector<double> values = ScreenValues();
  return values;
}

// The texts both parsers read: what RealToText shows, as a user would
// copy it back or as a factor list holds it.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (double v : Values()) out.push_back(kv::RealToText(v));
    return out;
  }();
  return texts;
}

void BM_RealToText(benchmark::State& state) {
  const auto& values = Values();
  size_t i = 0;
  for (auto _ : state) {
    std::string text = kv::RealToText(values[i++ & 1023]);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_RealToText);

void BM_Snprintf15g(benchmark::State& state) {
  const auto& values = Values();
  size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    int length = std::snprintf(buffer, sizeof buffer, "%.15g", values[i++ & 1023]);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_Snprintf15g);

void BM_TextToReal(benchmark::State& state) {
  const auto& texts = Texts();
  size_t i = 0;
  for (auto _ : state) {
    double value = kv::TextToReal(texts[i++ & 1023]);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_TextToReal);

void BM_Strtod(benchmark::State& state) {
  const auto& texts = Texts();
  size_t i = 0;
  for (auto _ : state) {
    double value = std::strtod(texts[i++ & 1023].c_str(), nullptr);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Strtod);

}  // namespace
