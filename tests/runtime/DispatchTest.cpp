// Signals, pending marks, reads with defaults and the start-up list,
// exercised through tiny probe elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "runtime/Scheme.h"
#include "support/RecordingPlatform.h"

namespace kv {
namespace {

// Records every record it receives; optionally answers reads with a fixed
// value, consumes its incoming chain, or passes the record on by a mark.
struct ElProbe : Element {
  // Each act runs after the record and its index are logged: Keep only logs, ConsumeChain reads
  // two reals from the incoming chain, the three Defer acts mark the record for onOut, and
  // EmitNested signals onOut at once and then calls afterEmit.
  enum class Act { Keep, ConsumeChain, Defer, DeferValue, DeferNull, EmitNested };

  void doAct(TData& data, uint16_t index) {
    seen.push_back(data);
    indexes.push_back(index);
    switch (act) {
      case Act::Keep: break;
      // Both reads use an unlinked source and a zero default, so each takes the incoming value and
      // advances the record; a chain of 3 then 4.5 gives 7.5.
      case Act::ConsumeChain: consumed = PullReal(data, Link{}, 0.0) + PullReal(data, Link{}, 0.0); break;
      case Act::Defer: Defer(data, onOut); break;
      case Act::DeferValue: DeferValue(data, onOut, answer); break;
      case Act::DeferNull: DeferNull(data, onOut); break;
      case Act::EmitNested:
        // Emit returns only after everything it set off has run, so afterEmit sees the downstream
        // effects.
        Emit(onOut, data);
        if (afterEmit) afterEmit();
        break;
    }
  }
  // Answers a read by overwriting the caller's record; reads counts calls, so a test can prove
  // that no read reached it.
  void Value(TData& data, uint16_t) {
    ++reads;
    data = answer;
  }

  Act act = Act::Keep;
  TData answer;
  Link onOut;
  std::vector<TData> seen;
  std::vector<uint16_t> indexes;
  double consumed = 0;
  int reads = 0;
  std::function<void()> afterEmit;
};

// Fresh single records with no chain and no mark; Break sets the kind directly.
TData Int(int32_t v) { TData d; MakeInteger(d, v); return d; }
TData Real(double v) { TData d; MakeReal(d, v); return d; }
TData Text(std::string_view v) { TData d; MakeText(d, v); return d; }
TData Break() { TData d; d.kind = BreakKind; return d; }

class DispatchTest : public ::testing::Test {
 protected:
  // Every test starts from a reset process with dispatch already on.
  void SetUp() override {
    ResetProcess();
    EnableDispatch();
  }
  void TearDown() override { ResetProcess(); }
};

// ---------------------------------------------------------------- signals

TEST_F(DispatchTest, EmitVariantsDeliverFreshValues) {
  ElProbe probe;
  // The index 3 travels with the link and reaches doAct on every signal through it.
  Link link = Point<&ElProbe::doAct>(&probe, 3);
  EmitInteger(link, 5);
  EmitReal(link, 2.5);
  EmitText(link, "abc");
  EmitNull(link);
  ASSERT_EQ(probe.seen.size(), 4u);
  EXPECT_EQ(probe.seen[0].kind, IntegerKind);
  EXPECT_EQ(probe.seen[0].integer, 5);
  EXPECT_EQ(probe.seen[1].kind, RealKind);
  EXPECT_EQ(probe.seen[1].real, 2.5);
  EXPECT_EQ(probe.seen[2].kind, StringKind);
  EXPECT_EQ(probe.seen[2].text, "abc");
  EXPECT_EQ(probe.seen[3].kind, NullKind);
  // The Emit variants build new records, so none carries a mark or a chain.
  for (const TData& d : probe.seen) {
    EXPECT_EQ(d.pending, nullptr);
    EXPECT_EQ(d.next, nullptr);
  }
  EXPECT_EQ(probe.indexes, (std::vector<uint16_t>{3, 3, 3, 3}));
}

// EmitCopy hands the receiver a copy, so consuming the chain leaves the caller's record alone;
// Emit hands over the caller's own record, so the same consumption empties it.
TEST_F(DispatchTest, EmitSharesTheRecordEmitCopyDoesNot) {
  ElProbe receiver;
  receiver.act = ElProbe::Act::ConsumeChain;
  Link link = Point<&ElProbe::doAct>(&receiver);

  // The chain is only a pointer between two local records, so second must outlive every read of
  // first.
  TData second = Real(4.5);
  TData first = Int(3);
  first.next = &second;
  EmitCopy(link, first);
  EXPECT_EQ(receiver.consumed, 7.5);
  EXPECT_EQ(first.kind, IntegerKind);
  EXPECT_EQ(first.integer, 3);
  EXPECT_EQ(first.next, &second);
  EXPECT_EQ(second.kind, RealKind);

  Emit(link, first);
  EXPECT_EQ(receiver.consumed, 7.5);
  EXPECT_EQ(first.kind, NullKind);  // the receiver used up the chain
  EXPECT_EQ(second.kind, RealKind);  // records of the chain stay as they were
}

TEST_F(DispatchTest, UnlinkedEventPointSignalsNothing) {
  TData data = Int(1);
  // A default Link is unlinked: the signal is dropped and the record comes back unchanged.
  Emit(Link{}, data);
  EXPECT_EQ(data.kind, IntegerKind);
  EXPECT_EQ(data.integer, 1);
}

TEST_F(DispatchTest, BeforeEnableAndAfterDisableNothingIsDelivered) {
  ElProbe probe;
  probe.answer = Text("linked");
  Link action = Point<&ElProbe::doAct>(&probe);
  Link value = Point<&ElProbe::Value>(&probe);

  // The same checks run twice, once before dispatch was ever enabled and once after enabling and
  // disabling it; ResetRuntime clears state between the phases.
  for (auto phase : {"before", "after"}) {
    ResetRuntime();
    if (std::string(phase) == "after") {
      EnableDispatch();
      DisableDispatch();
    }
    EmitText(action, "lost");
    TData incoming = Int(9);
    // A linked point read while dispatch is off keeps the reader's preset,
    // never the default.
    EXPECT_EQ(PullText(incoming, value, "x"), "") << phase;
    EXPECT_EQ(PullInteger(incoming, value, 7), 0) << phase;
    EXPECT_EQ(PullReal(incoming, value, 1.5), 0.0) << phase;
    TData result = Int(1);
    TData fallback = Int(2);
    // Even with a fallback record given, the result is NULL and the incoming record is not
    // consumed.
    PullValue(incoming, value, &fallback, result);
    EXPECT_EQ(result.kind, NullKind) << phase;
    EXPECT_EQ(PullArray(value), nullptr) << phase;
    EXPECT_EQ(PullMatrix(value), nullptr) << phase;
    EXPECT_EQ(incoming.kind, IntegerKind) << phase;
    EXPECT_TRUE(probe.seen.empty()) << phase;
    EXPECT_EQ(probe.reads, 0) << phase;
  }
}

// ---------------------------------------------------------------- pending marks

TEST_F(DispatchTest, MarkedRecordIsSignalledAfterTheRoutineReturns) {
  // The chain is first, then second at index 1, then third at index 2; first passes the value on
  // unchanged and second replaces it with a text.
  ElProbe first, second, third;
  first.act = ElProbe::Act::Defer;
  first.onOut = Point<&ElProbe::doAct>(&second, 1);
  second.act = ElProbe::Act::DeferValue;
  second.answer = Text("replaced");
  second.onOut = Point<&ElProbe::doAct>(&third, 2);

  TData data = Int(8);
  Emit(Point<&ElProbe::doAct>(&first), data);
  ASSERT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(second.seen[0].kind, IntegerKind);  // Defer sends the value as it came
  EXPECT_EQ(second.seen[0].integer, 8);
  EXPECT_EQ(second.seen[0].pending, nullptr);
  ASSERT_EQ(third.seen.size(), 1u);
  EXPECT_EQ(third.seen[0].kind, StringKind);
  EXPECT_EQ(third.seen[0].text, "replaced");
  EXPECT_EQ(third.indexes, std::vector<uint16_t>{2});
  // The caller sees the final record, without a mark.
  EXPECT_EQ(data.kind, StringKind);
  EXPECT_EQ(data.pending, nullptr);
}

// onOut is unlinked here, yet the dispatcher still writes the new value into the record and clears
// the mark.
TEST_F(DispatchTest, DeferValueTowardsAnUnlinkedPointStops) {
  ElProbe probe;
  probe.act = ElProbe::Act::DeferValue;
  probe.answer = Real(1.25);
  TData data = Int(1);
  Emit(Point<&ElProbe::doAct>(&probe), data);
  EXPECT_EQ(data.kind, RealKind);  // mark cleared, value replaced
  EXPECT_EQ(data.real, 1.25);
  EXPECT_EQ(data.pending, nullptr);
}

TEST_F(DispatchTest, DeferOperationsShapeTheRecord) {
  // target stays unlinked; only its address matters, as the pending pointer stored in the record.
  Link target;
  TData following = Int(2);

  TData d = Text("t");
  d.next = &following;
  // DeferNull adds PendingMark to NullKind and leaves the old text and chain in the record.
  DeferNull(d, target);
  EXPECT_EQ(d.kind, NullKind | PendingMark);
  EXPECT_EQ(d.pending, &target);
  EXPECT_EQ(d.text, "t");  // text and chain left as they were
  EXPECT_EQ(d.next, &following);

  // The typed Defer variants set a new value and cut the chain, whatever the record held before.
  for (int variant = 0; variant < 3; ++variant) {
    TData e = Text("t");
    e.next = &following;
    if (variant == 0) DeferInteger(e, target, 4);
    if (variant == 1) DeferReal(e, target, 4.5);
    if (variant == 2) DeferText(e, target, "u");
    EXPECT_EQ(e.kind & PendingMark, PendingMark) << variant;
    EXPECT_EQ(e.pending, &target) << variant;
    EXPECT_EQ(e.next, nullptr) << variant;
  }

  TData source = Int(6);
  source.next = &following;
  TData f = Text("t");
  // DeferValue takes the source's kind and value along with its next pointer.
  DeferValue(f, target, source);
  EXPECT_EQ(f.kind, IntegerKind | PendingMark);
  EXPECT_EQ(f.next, &following);  // DeferValue copies the chain too

  TData g = Real(3);
  // Defer keeps the value and only adds the mark.
  Defer(g, target);
  EXPECT_EQ(g.kind, RealKind | PendingMark);
  EXPECT_EQ(g.real, 3.0);
}

// Emit returns only once the whole chain it started, marked steps
// included, has run.
TEST_F(DispatchTest, EmitIsSynchronousAndDepthFirst) {
  // relay signals first at once; first defers to second; afterEmit runs inside relay's routine
  // right after its Emit, so it shows whether second has already run.
  ElProbe relay, first, second;
  relay.act = ElProbe::Act::EmitNested;
  relay.onOut = Point<&ElProbe::doAct>(&first);
  first.act = ElProbe::Act::Defer;
  first.onOut = Point<&ElProbe::doAct>(&second);
  size_t secondSawBeforeReturn = 0;
  relay.afterEmit = [&] { secondSawBeforeReturn = second.seen.size(); };
  EmitInteger(Point<&ElProbe::doAct>(&relay), 1);
  EXPECT_EQ(secondSawBeforeReturn, 1u);
}

// One link of a long chain: remembers how deep the stack was when it ran.
struct ElStage : Element {
  // A local's address tracks the stack depth of each stage; volatile keeps the local on the stack.
  // Each stage defers one more than it received, so the dispatcher's loop runs the next stage
  // instead of a nested call.
  void doPass(TData& data, uint16_t) {
    volatile char marker = 0;
    auto here = reinterpret_cast<uintptr_t>(&marker);
    // Zero means no depth has been recorded yet.
    if (*lowest == 0 || here < *lowest) *lowest = here;
    if (here > *highest) *highest = here;
    DeferInteger(data, onPass, AsInteger(data) + 1);
  }
  Link onPass;
  uintptr_t* lowest;
  uintptr_t* highest;
};

// Starting from 0, each of the 100000 stages adds one, so the probe at the end receives exactly
// kLength.
TEST_F(DispatchTest, HundredThousandMarkedStepsRunAtConstantDepth) {
  constexpr int kLength = 100000;
  uintptr_t lowest = 0, highest = 0;
  std::vector<std::unique_ptr<ElStage>> chain(kLength);
  for (auto& stage : chain) {
    stage = std::make_unique<ElStage>();
    stage->lowest = &lowest;
    stage->highest = &highest;
  }
  // Each stage links to the next; the last one links to the probe.
  for (int i = 0; i + 1 < kLength; ++i) chain[i]->onPass = Point<&ElStage::doPass>(chain[i + 1].get());
  ElProbe end;
  chain.back()->onPass = Point<&ElProbe::doAct>(&end);

  TData data = Int(0);
  Emit(Point<&ElStage::doPass>(chain.front().get()), data);
  ASSERT_EQ(end.seen.size(), 1u);
  EXPECT_EQ(end.seen[0].integer, kLength);
  // Every stage ran in the same frame of the dispatcher's loop; a nested
  // call per stage would spread over megabytes.
  EXPECT_LT(highest - lowest, 256u);
}

// ---------------------------------------------------------------- reads

TEST_F(DispatchTest, PullTextFallsBackOnBreakAndNull) {
  // The linked source answers Break, so the read falls back on the default and the incoming record
  // is not consumed.
  ElProbe source;
  source.answer = Break();
  Link value = Point<&ElProbe::Value>(&source);
  TData incoming = Int(5);
  EXPECT_EQ(PullText(incoming, value, "x"), "x");
  EXPECT_EQ(incoming.integer, 5);

  // Unlinked, an empty default and a NULL incoming record: the result is empty text and the record
  // stays NULL.
  TData nothing;
  EXPECT_EQ(PullText(nothing, Link{}, ""), "");
  EXPECT_EQ(nothing.kind, NullKind);

  source.answer = Real(0.5);
  EXPECT_EQ(PullText(incoming, value, "x"), "0.5");  // a linked answer wins
  // A linked answer is used even though a default is given, and reading it leaves the incoming
  // integer untouched.
  EXPECT_EQ(PullInteger(incoming, value, 7), 0);
  EXPECT_EQ(PullReal(incoming, value, 7), 0.5);
  EXPECT_EQ(incoming.kind, IntegerKind);
}

// With no source and a zero default, each read takes the incoming value and replaces the record
// with its successor: 3, then 4.5, then NULL, and after that the default 0.
TEST_F(DispatchTest, PullRealWalksAnIncomingChain) {
  TData second = Real(4.5);
  TData incoming = Int(3);
  incoming.next = &second;
  EXPECT_EQ(PullReal(incoming, Link{}, 0.0), 3.0);
  EXPECT_EQ(incoming.kind, RealKind);
  EXPECT_EQ(incoming.real, 4.5);
  EXPECT_EQ(PullReal(incoming, Link{}, 0.0), 4.5);
  EXPECT_EQ(incoming.kind, NullKind);
  EXPECT_EQ(PullReal(incoming, Link{}, 0.0), 0.0);
  EXPECT_EQ(second.real, 4.5);  // the chain's own records are not touched
}

// A nonzero default, or non-empty text, is returned without touching the incoming record.
TEST_F(DispatchTest, DefaultWinsOverTheIncomingValue) {
  TData incoming = Int(5);
  EXPECT_EQ(PullInteger(incoming, Link{}, 7), 7);
  EXPECT_EQ(PullText(incoming, Link{}, "d"), "d");
  EXPECT_EQ(PullReal(incoming, Link{}, 2.5), 2.5);
  EXPECT_EQ(incoming.kind, IntegerKind);
  EXPECT_EQ(incoming.integer, 5);
  // Zero and the empty text are no default: the incoming value is taken.
  EXPECT_EQ(PullInteger(incoming, Link{}, 0), 5);
  EXPECT_EQ(incoming.kind, NullKind);
}

TEST_F(DispatchTest, PullValueCases) {
  ElProbe source;
  Link value = Point<&ElProbe::Value>(&source);
  TData fallback = Text("dflt");
  TData tail = Int(2);

  // Linked: the answer, with its chain cut off.
  source.answer = Int(11);
  source.answer.next = &tail;
  // result is reused across the cases below, so each check sees only what the latest PullValue
  // wrote.
  TData incoming = Int(1), result;
  PullValue(incoming, value, &fallback, result);
  EXPECT_EQ(result.kind, IntegerKind);
  EXPECT_EQ(result.integer, 11);
  EXPECT_EQ(result.next, nullptr);

  // Break: the default record.
  source.answer = Break();
  PullValue(incoming, value, &fallback, result);
  EXPECT_EQ(result.kind, StringKind);
  EXPECT_EQ(result.text, "dflt");
  EXPECT_EQ(incoming.kind, IntegerKind);

  // No default (none, or NULL): the incoming value, which advances.
  incoming.next = &tail;
  // A default record of NullKind counts as no default.
  TData nullFallback;
  PullValue(incoming, Link{}, &nullFallback, result);
  EXPECT_EQ(result.integer, 1);
  EXPECT_EQ(result.next, nullptr);
  EXPECT_EQ(incoming.integer, 2);
  PullValue(incoming, Link{}, nullptr, result);
  EXPECT_EQ(result.integer, 2);
  EXPECT_EQ(incoming.kind, NullKind);

  // A NULL incoming record with a chain: NULL, and the chain is dropped.
  TData empty;
  empty.next = &tail;
  PullValue(empty, Link{}, nullptr, result);
  EXPECT_EQ(result.kind, NullKind);
  EXPECT_EQ(empty.next, nullptr);
  EXPECT_EQ(tail.integer, 2);
}

// Without a link the record becomes Break whatever it held; with one it becomes the source's
// answer.
TEST_F(DispatchTest, PullOrBreakForwardsOrAnswersBreak) {
  TData data = Text("as preset");
  PullOrBreak(data, Link{});
  EXPECT_EQ(data.kind, BreakKind);

  ElProbe source;
  source.answer = Int(4);
  data = Text("as preset");
  PullOrBreak(data, Point<&ElProbe::Value>(&source));
  EXPECT_EQ(data.kind, IntegerKind);
  EXPECT_EQ(data.integer, 4);
}

// Registered handles are nonzero; reads check the kind before resolving, and after unregistering,
// the same handles resolve to nullptr, as does -1.
TEST_F(DispatchTest, ArrayMatrixAndPlainReads) {
  ArrayHandle array;
  MatrixHandle matrix;
  const int32_t arrayHandle = RegisterArray(&array);
  const int32_t matrixHandle = RegisterMatrix(&matrix);
  ASSERT_NE(arrayHandle, 0);
  ASSERT_NE(matrixHandle, 0);

  ElProbe source;
  Link value = Point<&ElProbe::Value>(&source);
  MakeArray(source.answer, arrayHandle);
  EXPECT_EQ(PullArray(value), &array);
  EXPECT_EQ(PullMatrix(value), nullptr);  // an Array is no Matrix
  // Changing only the kind and the handle makes the same answer read as a Matrix.
  source.answer.kind = MatrixKind;
  source.answer.integer = matrixHandle;
  EXPECT_EQ(PullMatrix(value), &matrix);
  EXPECT_EQ(PullArray(value), nullptr);
  EXPECT_EQ(PullArray(Link{}), nullptr);
  EXPECT_EQ(PullMatrix(Link{}), nullptr);

  source.answer = Real(2.5);
  // A linked real read as an integer gives 2 here; an unlinked read gives 0.
  EXPECT_EQ(PullIntegerPlain(value), 2);
  EXPECT_EQ(PullIntegerPlain(Link{}), 0);

  UnregisterArray(arrayHandle);
  UnregisterMatrix(matrixHandle);
  EXPECT_EQ(ArrayFromHandle(arrayHandle), nullptr);
  EXPECT_EQ(MatrixFromHandle(matrixHandle), nullptr);
  EXPECT_EQ(ArrayFromHandle(-1), nullptr);
}

// ---------------------------------------------------------------- start-up

struct StartLog {
  // ran logs which hook ran; addLate lets FirstStart add LateStart once, during the run.
  std::vector<int> ran;
  bool addLate = true;
};

void LateStart(void* object) { static_cast<StartLog*>(object)->ran.push_back(2); }

// The hook added while the list runs is run in the same pass, after the one added earlier, which
// gives 1, 2, 2.
void FirstStart(void* object) {
  auto* log = static_cast<StartLog*>(object);
  log->ran.push_back(1);
  if (log->addLate) {
    log->addLate = false;
    AddStartHook(LateStart, log);
  }
}

TEST_F(DispatchTest, StartHooksRunInOrderIncludingLateAdditions) {
  StartLog log;
  AddStartHook(FirstStart, &log);
  AddStartHook(LateStart, &log);
  EXPECT_FALSE(process.Started);
  RunStartHooks();
  EXPECT_EQ(log.ran, (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(process.Started);
  RunStartHooks();  // the list was emptied
  EXPECT_EQ(log.ran.size(), 3u);
}

// ShowDebugText goes through the installed platform with a fixed caption; the platform is cleared
// again before the checks.
TEST_F(DispatchTest, ShowDebugTextUsesThePlatform) {
  test::RecordingPlatform recorder;
  SetPlatform(&recorder);
  ShowDebugText("oops");
  SetPlatform(nullptr);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].caption, "String-Debug");
  EXPECT_EQ(recorder.messages[0].text, "oops");
}

}  // namespace
}  // namespace kv
