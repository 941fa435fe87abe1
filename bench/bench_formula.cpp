// One calculation of the temperature formulas by ElFormula, which scans the
// text again every time, against muparser setting and evaluating the same
// formula each time. Compare the times of one run: the goal is a ratio of
// at least 20.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include "elements/ElMemory.h"
#include "mathparse/ElFormula.h"
#include "runtime/ProcessState.h"

namespace {

const char* const kFormulas[] = {"(5 / 9) * (%1 - 32)", "9 / 5 * %1 + 32"};
const char* const kMuFormulas[] = {"(5 / 9) * (x - 32)", "9 / 5 * x + 32"};

void FormulaElement(benchmark::State& state) {
  kv::ResetProcess();
  kv::EnableDispatch();
  kv::ElMemory memory;
  memory.SetInitialReal(212.0);
  kv::ElFormula formula;
  formula.SetArgumentCount(2);
  formula.Argument(1) = kv::Point<&kv::ElMemory::Content>(&memory);
  formula.SetFormula(kFormulas[state.range(0)]);
  kv::Link calc = kv::Point<&kv::ElFormula::doCalc>(&formula);
  kv::TData data;
  for (auto _ : state) {
    kv::MakeNull(data);
    kv::Emit(calc, data);  // onResult is unlinked: the mark ends there
    benchmark::DoNotOptimize(data.real);
  }
  if (formula.ScanPosition() != -1) state.SkipWithError("the formula failed");
  kv::ResetProcess();
}
BENCHMARK(FormulaElement)->Arg(0)->Arg(1);

void MuParserSetAndEval(benchmark::State& state) {
  double x = 212.0;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  const mu::string_type text = kMuFormulas[state.range(0)];
  for (auto _ : state) {
    parser.SetExpr(text);
    benchmark::DoNotOptimize(parser.Eval());
  }
}
BENCHMARK(MuParserSetAndEval)->Arg(0)->Arg(1);

}  // namespace
