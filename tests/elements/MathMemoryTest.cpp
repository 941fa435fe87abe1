// ElMath and ElMemory.
#include <cmath>

#include "elements/ElMath.h"
#include "elements/ElMemory.h"
#include "elements/ElementProbe.h"

namespace kv::test {
namespace {

struct MathRow {
  const char* name;
  uint8_t operation;
  double a, b;
  double expected;
};

// Operands linked to fixed Reals, result as a Real.
const MathRow kRealResults[] = {
    {"add", MathAdd, 2, 3, 5},
    // 1 + (2^-53 + 2^-105): extended gives the tie 1 + 2^-53, which rounds
    // to even (1.0); binary64 arithmetic would give 1 + 2^-52.
    {"add rounds once in extended", MathAdd, 1, std::ldexp(1.0, -53) + std::ldexp(1.0, -105), 1.0},
    {"subtract", MathSubtract, 1, 3, -2},
    {"multiply", MathMultiply, 2.5, 4, 10},
    {"multiply by zero", MathMultiply, 7, 0, 0},
    {"divide 1 by 3", MathDivide, 1, 3, 0.3333333333333333},
    {"divide negative", MathDivide, -1, 4, -0.25},
    {"round 37.777... to 0.01", MathRoundToStep, 37.77777777777778, 0.01, 37.78},
    {"round 12.345 to 0.01", MathRoundToStep, 12.345, 0.01, 12.35},
    {"round 2.675 to 0.01 (just below)", MathRoundToStep, 2.675, 0.01, 2.67},
    {"round 1.005 to 0.01 (just below)", MathRoundToStep, 1.005, 0.01, 1},
    {"round 2.5 to 1 (tie to even)", MathRoundToStep, 2.5, 1, 2},
    {"round 3.5 to 1 (tie to even)", MathRoundToStep, 3.5, 1, 4},
    {"round -2.5 to 1 (tie to even)", MathRoundToStep, -2.5, 1, -2},
    {"round 7 to 5", MathRoundToStep, 7, 5, 5},
    {"round beyond 64-bit integers", MathRoundToStep, 1e30, 1, 1e30},
};

class MathTest : public ElementTest {
 protected:
  // Runs doCalc directly (not through the dispatcher): onCalc must have
  // fired before it returns.
  void Calc(ElMath& math, TData incoming = TData{}) {
    // The outputs are wired on every call, so any ElMath a test builds reports through this
    // fixture's two probes and the log shows which output fired.
    math.onCalc = result.In();
    math.onZeroDivisor = zero.In();
    // doCalc is called directly with the incoming record by reference. Its result therefore
    // reaches the probes before Calc returns, and whatever the operands take from the chain is
    // removed from `incoming`.
    math.doCalc(incoming, 0);
    // A copy of what the operands left behind. DefaultFirstOperandAndIncomingSecond checks it to
    // see that Operand2 took the value.
    left = incoming;
  }
  Probe result{log, "onCalc"};
  Probe zero{log, "onZeroDivisor"};
  TData left;  // the incoming record after doCalc
};

// Each row gets a fresh log and fresh elements. The comparison goes through DescribeOne, so two
// Reals match only when their shortest round-trip texts match, which means equal binary64 values.
// For example, 1.0/3 must print as 0.3333333333333333.
TEST_F(MathTest, RealResults) {
  for (const MathRow& row : kRealResults) {
    SCOPED_TRACE(row.name);
    log.clear();
    Fixed a(Real(row.a)), b(Real(row.b));
    ElMath math;
    math.Operation = row.operation;
    math.ResultIsReal = true;
    math.Operand1 = a.Read();
    math.Operand2 = b.Read();
    Calc(math);
    // ASSERT rather than EXPECT, so that log[0] is never read from an empty log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "onCalc: " + DescribeOne(Real(row.expected)));
  }
}

// Each of these divisors counts as zero. This includes -0.0 and a text with no digits, which reads
// as zero. Each must send exactly one NULL to onZeroDivisor and nothing to onCalc, because the
// whole log is compared.
TEST_F(MathTest, ZeroDivisorSignalsNullAndNoResult) {
  struct Row { const char* name; uint8_t operation; TData divisor; };
  const Row rows[] = {
      {"divide by String \"0\"", MathDivide, Text("0")},
      {"divide by Integer 0", MathDivide, Int(0)},
      {"divide by -0.0", MathDivide, Real(-0.0)},
      {"divide by text without digits", MathDivide, Text("abc")},
      {"round to step 0", MathRoundToStep, Real(0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    // The dividend is always Real 5; only the second operand changes from row to row.
    Fixed a(Real(5)), b(row.divisor);
    ElMath math;
    math.Operation = row.operation;
    math.ResultIsReal = true;
    math.Operand1 = a.Read();
    math.Operand2 = b.Read();
    Calc(math);
    EXPECT_EQ(log, std::vector<std::string>{"onZeroDivisor: NULL"});
  }
}

// ResultIsReal is left at its default, so these rows check the conversion to Integer. Halves go to
// the even neighbour (2.5 gives 2, -0.5 gives 0), and larger values keep their low 32 bits (2^32 +
// 5 gives 5, and 2^31 gives the most negative int32). The expected value is written as -2147483647
// - 1 so that it stays an int32_t expression.
TEST_F(MathTest, IntegerResults) {
  struct Row { const char* name; uint8_t operation; double a, b; int32_t expected; };
  const Row rows[] = {
      {"9 - 4", MathSubtract, 9, 4, 5},
      {"2.5 rounds to even", MathAdd, 2.5, 0, 2},
      {"3.5 rounds to even", MathAdd, 3.5, 0, 4},
      {"-2.5 rounds to even", MathAdd, -2.5, 0, -2},
      {"-0.5 rounds to 0", MathAdd, -0.5, 0, 0},
      {"2^32 + 5 keeps the low 32 bits", MathAdd, 4294967296.0, 5, 5},
      {"2^31 wraps", MathAdd, 2147483648.0, 0, -2147483647 - 1},
      {"1 / 3", MathDivide, 1, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Fixed a(Real(row.a)), b(Real(row.b));
    ElMath math;
    math.Operation = row.operation;
    math.Operand1 = a.Read();
    math.Operand2 = b.Read();
    Calc(math);
    EXPECT_EQ(log, std::vector<std::string>{"onCalc: Integer " + std::to_string(row.expected)});
  }
}

// The calculator's "9 - x": Operand1 unlinked with default 9, the incoming
// value taken by Operand2.
TEST_F(MathTest, DefaultFirstOperandAndIncomingSecond) {
  // Operand1 is unlinked and its default of 9 is used. Operand2 is unlinked too and takes Int(4)
  // from the incoming record, so the result is 9 - 4 = 5.
  ElMath math;
  math.Operation = MathSubtract;
  math.Operand1Default = 9.0;
  Calc(math, Int(4));
  EXPECT_EQ(log, std::vector<std::string>{"onCalc: Integer 5"});
  EXPECT_EQ(left.kind, NullKind);  // consumed by Operand2
}

// Operation is never set, and 2 and 3 give 5, so the default operation adds. With no links,
// Operand1 takes the first chain value and Operand2 takes the next one.
TEST_F(MathTest, UnlinkedOperandsTakeTheIncomingChain) {
  ElMath math;
  math.ResultIsReal = true;
  TData second = Int(3);
  TData first = Int(2);
  first.next = &second;
  // Chain (2, 3): Operand1 reads 2 and Operand2 reads 3, so the result is Real 5.
  Calc(math, first);
  Calc(math, Int(2));  // the second read finds NULL and takes the default 0
  Calc(math, Text("1,5"));  // lenient: the comma is skipped
  EXPECT_EQ(log, (std::vector<std::string>{"onCalc: Real 5", "onCalc: Real 2", "onCalc: Real 15"}));
}

// A constant factor beats the incoming value; the incoming value stays
// for nobody to consume.
TEST_F(MathTest, FactorDefaultWinsOverIncoming) {
  // Operand1 is unlinked and takes 2.5 from the incoming record. Operand2 uses its default instead
  // of reading the chain, so the result is 2.5 × 1000 = 2500.
  ElMath math;
  math.Operation = MathMultiply;
  math.ResultIsReal = true;
  math.Operand2Default = 1000;
  Calc(math, Real(2.5));
  EXPECT_EQ(log, std::vector<std::string>{"onCalc: Real 2500"});
}

// Code 4 signals on neither output, even with a zero second operand. So no zero-divisor signal is
// raised for it either.
TEST_F(MathTest, UnknownOperationSignalsNothing) {
  ElMath math;
  math.Operation = 4;
  math.ResultIsReal = true;
  Fixed a(Real(1)), b(Real(0));
  math.Operand1 = a.Read();
  math.Operand2 = b.Read();
  Calc(math);
  EXPECT_TRUE(log.empty());
}

// ---------------------------------------------------------------- memory

class MemoryTest : public ElementTest {
 protected:
  Probe content{log, "onContent"};
};

// The initial text "1000" is read back as a Real 1000, not the reader's default of 5.0, and as the
// text "1000". `none` is an empty incoming record.
TEST_F(MemoryTest, FactorTextReadsAsNumberEveryTime) {
  ElMemory memory;
  memory.SetInitialText("1000");
  TData none;
  EXPECT_EQ(PullReal(none, Point<&ElMemory::Content>(&memory), 5.0), 1000.0);
  EXPECT_EQ(PullText(none, Point<&ElMemory::Content>(&memory), "x"), "1000");
}

TEST_F(MemoryTest, StoreThenReset) {
  ElMemory memory;
  memory.SetInitialText("1000");
  memory.onContent = content.In();
  TData incoming = Real(5.5);
  // Unlike Calc above, this goes through Emit.
  Emit(Point<&ElMemory::doStore>(&memory), incoming);
  EXPECT_EQ(Describe(memory.StoredContent()), "Real 5.5");
  TData any = Int(1);
  // The incoming Int(1) is ignored. Reset restores the initial text and signals onContent a second
  // time.
  Emit(Point<&ElMemory::doReset>(&memory), any);
  EXPECT_EQ(Describe(memory.StoredContent()), "String \"1000\"");
  EXPECT_EQ(log, (std::vector<std::string>{"onContent: Real 5.5", "onContent: String \"1000\""}));
}

// Only the first value of a chain is stored and passed on.
TEST_F(MemoryTest, StoreKeepsOneValue) {
  // The incoming chain is (1, 2). Only Integer 1 is stored and signalled; the link to the second
  // value is not kept.
  ElMemory memory;
  memory.onContent = content.In();
  TData second = Int(2);
  TData first = Int(1);
  first.next = &second;
  Emit(Point<&ElMemory::doStore>(&memory), first);
  EXPECT_EQ(Describe(memory.StoredContent()), "Integer 1");
  EXPECT_EQ(log, std::vector<std::string>{"onContent: Integer 1"});
}

TEST_F(MemoryTest, LinkedInputWinsOverIncoming) {
  struct Row { const char* name; TData input; const char* stored; };
  const Row rows[] = {
      {"a value", Text("7"), "String \"7\""},
      {"Break falls back to the incoming value", Break(), "Integer 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh Fixed and ElMemory for each row, so stored content never carries over from the row
    // before.
    Fixed input(row.input);
    ElMemory memory;
    // With Input linked, its answer is stored instead of the incoming Int(3). Only a Break answer
    // lets the incoming value through.
    memory.Input = input.Read();
    TData incoming = Int(3);
    Emit(Point<&ElMemory::doStore>(&memory), incoming);
    EXPECT_EQ(Describe(memory.StoredContent()), row.stored);
  }
}

// Content never answers Break: an empty memory gives NULL, not the
// reader's default.
TEST_F(MemoryTest, EmptyContentIsNullNotBreak) {
  // An empty memory gives "" to PullText, not its default "x", and NullKind to PullValue. This
  // shows that Content answers NULL rather than Break.
  ElMemory memory;
  TData none;
  EXPECT_EQ(PullText(none, Point<&ElMemory::Content>(&memory), "x"), "");
  TData value;
  PullValue(none, Point<&ElMemory::Content>(&memory), nullptr, value);
  EXPECT_EQ(value.kind, NullKind);
}

TEST_F(MemoryTest, InitialDropsChainAndInitialIntegerZero) {
  TData second = Int(2);
  TData first = Int(0);
  first.next = &second;
  ElMemory memory;
  // The initial value here is the chain (0, 2). Only Integer 0 is kept as the initial value: its
  // `next` is cleared, and 0 becomes the stored content.
  memory.SetInitial(first);
  EXPECT_EQ(memory.Initial().next, nullptr);
  EXPECT_EQ(Describe(memory.StoredContent()), "Integer 0");
}

}  // namespace
}  // namespace kv::test
