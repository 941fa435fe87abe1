// Each operation of the extended type, the portable implementation against
// the x87 long double (where this build has it), on operands like those the
// screens compute with: typed numbers, unit factors, their products.
// The keystroke path with the portable type is bench_keystroke in a build
// configured with KVALON_SOFT_EXTENDED=ON.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/Extended.h"

namespace {

constexpr size_t kCount = 1024;  // a power of two: the index wraps with a mask

const std::vector<double>& Operands() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    std::vector<double> out;
    for (size_t i = 0; i < kCount; ++i) {
      double scale = 1.0;
      for (int e = exponent(random); e > 0; --e) scale *= 10;
      for (int e = exponent(random); e < 0; ++e) scale /= 10;
      out.push_back(mantissa(random) * scale);
    }
    return out;
  }();
  return values;
}

template <typename T>
std::vector<T> Loaded() {
  std::vector<T> out;
  for (double v : Operands()) out.push_back(T(v));
  return out;
}

enum Op { Add, Subtract, Multiply, Divide, Compare, NearbyIntOp, RoundToInt, FromDouble, ToDouble };

template <typename T, Op op>
void BM_Extended(benchmark::State& state) {
  const std::vector<T> x = Loaded<T>();
  const std::vector<double>& d = Operands();
  size_t i = 0;
  for (auto _ : state) {
    const T& a = x[i & (kCount - 1)];
    const T& b = x[(i + 1) & (kCount - 1)];
    if constexpr (op == Add) benchmark::DoNotOptimize(a + b);
    if constexpr (op == Subtract) benchmark::DoNotOptimize(a - b);
    if constexpr (op == Multiply) benchmark::DoNotOptimize(a * b);
    if constexpr (op == Divide) benchmark::DoNotOptimize(a / b);
    if constexpr (op == Compare) benchmark::DoNotOptimize(a < b);
    if constexpr (op == NearbyIntOp) benchmark::DoNotOptimize(NearbyInt(a));
    if constexpr (op == RoundToInt) benchmark::DoNotOptimize(RoundToInt64(a));
    if constexpr (op == FromDouble) benchmark::DoNotOptimize(T(d[i & (kCount - 1)]));
    if constexpr (op == ToDouble) benchmark::DoNotOptimize(static_cast<double>(a));
    ++i;
  }
}

#define KV_EXTENDED_BENCHMARKS(T)                       \
  BENCHMARK(BM_Extended<kv::T, Add>)->Name(#T "/add");        \
  BENCHMARK(BM_Extended<kv::T, Subtract>)->Name(#T "/subtract"); \
  BENCHMARK(BM_Extended<kv::T, Multiply>)->Name(#T "/multiply"); \
  BENCHMARK(BM_Extended<kv::T, Divide>)->Name(#T "/divide");  \
  BENCHMARK(BM_Extended<kv::T, Compare>)->Name(#T "/less");   \
  BENCHMARK(BM_Extended<kv::T, NearbyIntOp>)->Name(#T "/nearbyint"); \
  BENCHMARK(BM_Extended<kv::T, RoundToInt>)->Name(#T "/round_to_int64"); \
  BENCHMARK(BM_Extended<kv::T, FromDouble>)->Name(#T "/from_double"); \
  BENCHMARK(BM_Extended<kv::T, ToDouble>)->Name(#T "/to_double")

KV_EXTENDED_BENCHMARKS(SoftExtended);
#ifdef KVALON_HAS_X87_EXTENDED
KV_EXTENDED_BENCHMARKS(HardExtended);
#endif

}  // namespace
