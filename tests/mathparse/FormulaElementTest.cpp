// ElFormula in a small network: argument points and their cache, the
// incoming chain, "%0" and Default, Integer results, the array, matrix and
// function forms, and the two ways of reporting a failure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "mathparse/ElFormula.h"
#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "support/RecordingPlatform.h"

namespace kv::test {
namespace {

// A value point that answers a fixed record and counts its reads.
struct Source : Element {
  // Copies the fixed answer into the request record whatever it held, and counts the call so a
  // test can see the formula's argument cache.
  void Value(TData& data, uint16_t) {
    ++reads;
    data = answer;
  }
  TData answer;
  int reads = 0;
};

// A function point: answers 2x for the x it receives.
struct Doubler : Element {
  // Reads the request as a Real x and replaces it with 2x, so each "%n(x)" call is computed by the
  // point itself.
  void Value(TData& data, uint16_t) { MakeReal(data, AsReal(data) * 2); }
};

// A value point that fails the way no element should.
struct Thrower : Element {
  // The formula turns this exception into a computation error, as
  // FailuresInsideAnArgumentReadAreComputationErrors checks.
  void Value(TData&, uint16_t) { throw std::runtime_error("broken"); }
};

// An action point that keeps every record it receives.
struct Receiver : Element {
  // Keeps a copy of each record in arrival order for later inspection.
  void doReceive(TData& data, uint16_t) { received.push_back(data); }
  std::vector<TData> received;
};

// An array of three Reals (10, 20, 30) and a matrix whose item (x, y) is
// x*10 + y, NULL when x is negative.
struct Tables : Element {
  // Registers both tables here and unregisters them in the destructor, so a Tables must outlive
  // every calculation that reads it.
  Tables() {
    array.owner = this;
    // Returning false for an index outside 0..2 is what makes "%1[3]" fail with error kind 1.
    array.get = [](void*, const TData& position, TData& item) {
      int32_t i = AsIndex(position);
      if (i < 0 || i > 2) return false;
      MakeReal(item, (i + 1) * 10.0);
      return true;
    };
    // For negative x the item is left untouched, and the formula treats that NULL as a failure.
    matrix.get = [](void*, int32_t x, int32_t y, TData& item) {
      if (x >= 0) MakeReal(item, x * 10.0 + y);
    };
    arrayHandle = RegisterArray(&array);
    matrixHandle = RegisterMatrix(&matrix);
  }
  ~Tables() override {
    UnregisterArray(arrayHandle);
    UnregisterMatrix(matrixHandle);
  }
  void AsArray(TData& data, uint16_t) { MakeArray(data, arrayHandle); }
  // Builds the matrix record by hand: a NULL record retyped as MatrixKind with the handle in
  // integer.
  void AsMatrix(TData& data, uint16_t) {
    MakeNull(data);
    data.kind = MatrixKind;
    data.integer = matrixHandle;
  }
  ArrayHandle array;
  MatrixHandle matrix;
  int32_t arrayHandle, matrixHandle;
};

class FormulaElementTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh process state with dispatch enabled and the recording platform
  // installed, so message boxes land in platform.messages; the formula gets two argument points
  // and sends results to results.
  void SetUp() override {
    ResetProcess();
    EnableDispatch();
    SetPlatform(&platform);
    formula.SetArgumentCount(2);
    formula.onResult = Point<&Receiver::doReceive>(&results);
  }
  // Resets again so no state from one test reaches the next.
  void TearDown() override {
    ResetProcess();
  }

  // Signals doCalc through the dispatcher with `incoming`.
  void Calc(TData incoming = {}) { Emit(Point<&ElFormula::doCalc>(&formula), incoming); }
  // Sets the text first, then signals doCalc once with the given incoming chain.
  void Calc(std::string_view text, TData incoming = {}) {
    formula.SetFormula(text);
    Calc(incoming);
  }
  // Returns -999 when nothing arrived, after the expectation above has already failed the test.
  double LastReal() {
    EXPECT_FALSE(results.received.empty());
    if (results.received.empty()) return -999;
    EXPECT_EQ(results.received.back().kind, RealKind);
    return results.received.back().real;
  }

  // next links records into an incoming chain, as UnlinkedArgumentsTakeTheIncomingChainInScanOrder
  // uses.
  static TData Real(double value, TData* next = nullptr) {
    TData d;
    MakeReal(d, value);
    d.next = next;
    return d;
  }

  RecordingPlatform platform;
  ElFormula formula;
  Receiver results;
};

TEST_F(FormulaElementTest, ConvertsWithALinkedArgument) {
  Source celsius;
  celsius.answer = Real(100);
  formula.Argument(1) = Point<&Source::Value>(&celsius);
  Calc("9 / 5 * %1 + 32");
  EXPECT_EQ(LastReal(), 212);
  // After a success ScanPosition reads -1 and the error kind None.
  EXPECT_EQ(formula.ScanPosition(), -1);
  EXPECT_EQ(formula.ErrorKind(), FormulaErrorKind::None);
}

TEST_F(FormulaElementTest, APlainArgumentIsPulledOncePerCalculation) {
  Source source;
  source.answer = Real(4);
  // Arguments[0] is the point behind "%1", the same one Argument(1) reaches in other tests.
  formula.Arguments[0] = Point<&Source::Value>(&source);
  Calc("%1 + %1");
  EXPECT_EQ(LastReal(), 8);
  // Both "%1" reads share one pull of the point: 4 + 4 from a single read.
  EXPECT_EQ(source.reads, 1);
  Calc();  // a new calculation reads again
  EXPECT_EQ(source.reads, 2);
}

TEST_F(FormulaElementTest, TheFunctionFormIsNotCached) {
  Doubler doubler;
  formula.Argument(1) = Point<&Doubler::Value>(&doubler);
  // The function form asks the point each time: 2*5 + 2*1 = 12.
  Calc("%1(5) + %1(1)");
  EXPECT_EQ(LastReal(), 12);
}

TEST_F(FormulaElementTest, UnlinkedArgumentsTakeTheIncomingChainInScanOrder) {
  TData b = Real(3);
  // Unlinked arguments take chain items in the order the scan reaches them, so 10 - 3 = 7.
  Calc("%2 - %1", Real(10, &b));  // %2 is reached first and takes 10
  EXPECT_EQ(LastReal(), 7);
  Calc("%1 + %2", Real(5));  // a single value: %2 finds the record NULL
  EXPECT_EQ(LastReal(), 5);
  TData empty;
  // An empty incoming record reads as 0, giving 0 + 1.
  Calc("%1 + 1", empty);
  EXPECT_EQ(LastReal(), 1);
}

// What an argument point answers, and the value it reads as.
TEST_F(FormulaElementTest, ArgumentAnswersReadAsReals) {
  struct Row {
    const char* name;
    TData answer;
    double value;
  };
  TData text, integer, array, brk;
  MakeText(text, "12.5");
  MakeInteger(integer, -3);
  MakeArray(array, 1);
  brk.kind = BreakKind;
  TData fallback = Real(6);
  // The Break row shows the argument falling back to the incoming record, here 6.
  const Row rows[] = {{"String", text, 12.5},
                      {"Integer", integer, -3},
                      {"Array", array, 0},
                      {"NULL", TData{}, 0},
                      {"Break takes the incoming value", brk, 6}};
  Source source;
  formula.Argument(1) = Point<&Source::Value>(&source);
  for (const Row& row : rows) {
    source.answer = row.answer;
    Calc("%1", fallback);
    EXPECT_EQ(LastReal(), row.value) << row.name;
  }
}

TEST_F(FormulaElementTest, PreviousResultStartsFromDefaultAfterAFailure) {
  // Default seeds "%0": 7, then 14 and 28; a failed run leaves PreviousResult at 28, yet the next
  // run starts again from Default, giving 7 * 2 = 14.
  formula.SetDefault(7);
  Calc("%0");
  EXPECT_EQ(LastReal(), 7);
  formula.SetFormula("%0 * 2");
  Calc();
  EXPECT_EQ(LastReal(), 14);
  Calc();
  EXPECT_EQ(LastReal(), 28);
  formula.SetFormula("%0 / 0");
  Calc();
  EXPECT_EQ(formula.PreviousResult(), 28);  // kept until the next calculation
  formula.SetFormula("%0 * 2");
  Calc();
  EXPECT_EQ(LastReal(), 14);
}

TEST_F(FormulaElementTest, IntegerResultsRoundToEvenAndKeepTheLow32Bits) {
  // ResultIsReal 0 sends IntegerKind records: 4294967301 is 2^32 + 5, so the low 32 bits give 5,
  // and 2^31 wraps to INT32_MIN.
  formula.ResultIsReal = 0;
  const std::pair<const char*, int32_t> rows[] = {
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"4294967301", 5}, {"2^31", INT32_MIN}};
  for (auto [text, value] : rows) {
    Calc(text);
    ASSERT_FALSE(results.received.empty());
    EXPECT_EQ(results.received.back().kind, IntegerKind) << text;
    EXPECT_EQ(results.received.back().integer, value) << text;
  }
}

TEST_F(FormulaElementTest, AnIntegerResultOutside64BitsIsAComputationError) {
  formula.ResultIsReal = 0;
  // 1e20 fits no 64-bit integer; the reported position is the formula's end, 4 here and 5 with a
  // trailing blank.
  Calc("1e20");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 4"_cp);
  EXPECT_TRUE(results.received.empty());
  Calc("1e20 ");
  EXPECT_EQ(platform.messages.back().text,
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 5"_cp);
}

TEST_F(FormulaElementTest, UnlinkedOnErrorShowsTheMessageBox) {
  // With onError unlinked, a failure shows a message box captioned "String-Debug" naming kind and
  // position, and nothing goes to onResult.
  Calc("1/0");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].caption, "String-Debug");
  EXPECT_EQ(platform.messages[0].text,
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 3"_cp);
  EXPECT_TRUE(results.received.empty());
  EXPECT_EQ(formula.ScanPosition(), 3);
  EXPECT_EQ(formula.ErrorKind(), FormulaErrorKind::Computation);

  Calc("%3");  // ArgumentCount is 2
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text,
            "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 2"_cp);
}

TEST_F(FormulaElementTest, LinkedOnErrorReceivesTheKindInstead) {
  Receiver errors;
  // Once onError is linked it receives the kind as an Integer instead, 1 for computation and 0 for
  // syntax, and no message box appears.
  formula.onError = Point<&Receiver::doReceive>(&errors);
  Calc("1/0");
  Calc("2+");
  ASSERT_EQ(errors.received.size(), 2u);
  EXPECT_EQ(errors.received[0].kind, IntegerKind);
  EXPECT_EQ(errors.received[0].integer, 1);
  EXPECT_EQ(errors.received[1].integer, 0);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(results.received.empty());
}

TEST_F(FormulaElementTest, AFormulaNeverSetIsASyntaxErrorAtZero) {
  // No SetFormula call precedes this, so there is no formula text to evaluate.
  Calc();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0"_cp);
}

TEST_F(FormulaElementTest, ErrorReportsOfAnotherFormulaArePassedOn) {
  Source source;
  // A record with this text is taken as another formula's error report: its integer goes to
  // onError unchanged instead of being read as a value.
  source.answer.text = "MathParse Exception";
  formula.Argument(1) = Point<&Source::Value>(&source);
  Receiver errors;
  formula.onError = Point<&Receiver::doReceive>(&errors);
  for (int32_t reported : {1, 0}) {
    source.answer.integer = reported;
    Calc("%1 + 1");
    ASSERT_FALSE(errors.received.empty());
    EXPECT_EQ(errors.received.back().integer, reported);
  }
  EXPECT_EQ(formula.ScanPosition(), 5);
}

TEST_F(FormulaElementTest, FailuresInsideAnArgumentReadAreComputationErrors) {
  Thrower thrower;
  formula.Argument(2) = Point<&Thrower::Value>(&thrower);
  // The exception from argument 2 surfaces as a computation error at 6, the end of "1 + %2".
  Calc("1 + %2");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 6"_cp);
}

TEST_F(FormulaElementTest, ArrayMatrixAndFunctionForms) {
  Tables tables;
  Receiver errors;
  formula.onError = Point<&Receiver::doReceive>(&errors);
  formula.Argument(1) = Point<&Tables::AsArray>(&tables);
  formula.Argument(2) = Point<&Tables::AsMatrix>(&tables);

  Calc("%1[1] + %2[2, 1.5]");  // 20 + item (2, 2)
  EXPECT_EQ(LastReal(), 42);

  // Each of these must reach onError exactly once, as kind 1.
  const char* failures[] = {
      "%1[3]",     // the array refuses the index
      "%2[1]",     // no array behind a matrix point
      "%1[0, 0]",  // no matrix behind an array point
      "%2[-1, 0]", // the matrix answers NULL
  };
  for (const char* text : failures) {
    errors.received.clear();
    Calc(text);
    ASSERT_EQ(errors.received.size(), 1u) << text;
    EXPECT_EQ(errors.received[0].integer, 1) << text;
  }
}

TEST_F(FormulaElementTest, UnlinkedFormsOfAnArgument) {
  Receiver errors;
  formula.onError = Point<&Receiver::doReceive>(&errors);
  Calc("%1(5)");  // Break reads as 0
  EXPECT_EQ(LastReal(), 0);
  // The array form on an unlinked argument fails with kind 1.
  Calc("%1[0]");
  ASSERT_EQ(errors.received.size(), 1u);
  EXPECT_EQ(errors.received[0].integer, 1);

  Source nothing;  // answers NULL to a function read
  formula.Argument(1) = Point<&Source::Value>(&nothing);
  // A NULL answer to a function read is a failure, adding the second error.
  Calc("%1(5)");
  EXPECT_EQ(errors.received.size(), 2u);
}

TEST_F(FormulaElementTest, DoFormulaTakesOnlyStrings) {
  TData text, number;
  MakeText(text, "6 * 7");
  MakeInteger(number, 5);
  formula.doFormula(text, 0);
  // The Integer is ignored, so the text stays "6 * 7"; the stored text carries the appended code
  // 1.
  formula.doFormula(number, 0);
  Calc();
  EXPECT_EQ(LastReal(), 42);
  EXPECT_EQ(formula.FormulaText(), std::string("6 * 7\x01"));
}

TEST_F(FormulaElementTest, AnglesInDegrees) {
  // Degrees apply until SetAngleInDegrees(0) returns to radians, where arctg(1)*4 is exactly pi.
  formula.SetAngleInDegrees(1);
  Calc("sin(90)");
  EXPECT_EQ(LastReal(), 1);
  Calc("arcsin(1)");
  EXPECT_DOUBLE_EQ(LastReal(), 90);
  formula.SetAngleInDegrees(0);
  Calc("arctg(1)*4");
  EXPECT_EQ(LastReal(), 3.141592653589793);
}

TEST_F(FormulaElementTest, TheResultIsPassedOnAfterDoCalcReturns) {
  // A second formula fed by the first: a chain of deferred signals.
  ElFormula fahrenheit;
  fahrenheit.SetArgumentCount(2);
  fahrenheit.SetFormula("9 / 5 * %1 + 32");
  fahrenheit.onResult = Point<&Receiver::doReceive>(&results);
  // The first result goes to fahrenheit.doCalc, whose unlinked "%1" takes 373.15 - 273.15 = 100;
  // EXPECT_NEAR allows for the rounding in that subtraction.
  formula.onResult = Point<&ElFormula::doCalc>(&fahrenheit);
  TData kelvin = Real(373.15);
  Calc("%1 - 273.15", kelvin);
  EXPECT_NEAR(LastReal(), 212, 1e-9);
}

}  // namespace
}  // namespace kv::test
