// The calculator panel, driven by its buttons as a user drives it; checked
// by the display after every press, the first-operand line and the message
// boxes the evaluation shows.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Platform.h"
#include "runtime/ProcessState.h"
#include "runtime/ElContainer.h"
#include "screens/calculator/CalculatorPanel.h"
#include "support/RecordingPlatform.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::test {
namespace {

using Texts = std::vector<std::string>;

const std::string kComputationErrorAtFive =
    std::string("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 5"_cp);

// The calculator in a container on a client area, as the main window holds
// it, with signals on.
class CalculatorHost : public Scheme {
 public:
  CalculatorHost() {
    client = Add<ElControl>(nullptr);
    container = Add<ElContainer>(client, this);
    client->SetBounds(0, 0, 460, 300);
    container->SetCreator(Create<calculator::CalculatorPanel>);
  }

  calculator::CalculatorPanel& Panel() const {
    return *static_cast<calculator::CalculatorPanel*>(container->Edge()->inner);
  }

  ElControl* client = nullptr;
  ElContainer* container = nullptr;
};

// One run with `platform` installed in a fresh process, reset again at its
// end.
class CalculatorRun {
 public:
  explicit CalculatorRun(RecordingPlatform& platform) {
    ResetProcess();
    SetPlatform(&platform);
    host_ = std::make_unique<CalculatorHost>();
    EnableDispatch();
    RunStartHooks();
  }
  ~CalculatorRun() {
    DisableDispatch();
    host_.reset();
    ResetProcess();
  }

  calculator::CalculatorPanel& panel() const { return host_->Panel(); }
  CalculatorHost& host() const { return *host_; }
  std::string Display() const { return panel().display->Text(); }
  std::string FirstOperand() const { return panel().firstOperand->Caption(); }

  void Press(const std::string& caption) {
    ElButton* button = panel().Button(caption);
    ASSERT_NE(button, nullptr) << caption;
    button->UserClick();
  }

 private:
  std::unique_ptr<CalculatorHost> host_;
};

struct PressCase {
  const char* name;
  Texts presses;
  Texts displays;  // the display after each press
  const char* firstOperand;
  int computationErrors;
};
// Shown by its name in test listings, not as bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const PressCase kPressCases[] = {
    {"twelve_plus_three", {"1", "2", "+", "3", "="}, {"1", "12", "0", "3", "15"}, "12", 0},
    {"equals_at_start_adds_zeros", {"="}, {"0"}, "0", 0},
    {"zero_is_replaced", {"0", "5"}, {"0", "5"}, "0", 0},
    {"zeros_stay_one_zero", {"0", "0", "7"}, {"0", "0", "7"}, "0", 0},
    {"point_after_zero", {".", "5"}, {"0.", "0.5"}, "0", 0},
    // A second point in one number is ignored.
    {"second_point_is_ignored", {"1", ".", ".", "5", "."}, {"1", "1.", "1.", "1.5", "1.5"}, "0", 0},
    {"zero_point_point_five", {"0", ".", ".", "5"}, {"0", "0.", "0.", "0.5"}, "0", 0},
    {"one_third", {"1", "/", "3", "="}, {"1", "0", "3", "0.333333333333333"}, "1", 0},
    {"divide_by_zero", {"1", "/", "0", "="}, {"1", "0", "0", "0"}, "1", 1},
    {"zero_by_zero", {"/", "="}, {"0", "0"}, "0", 1},
    // After a result a digit or the point starts a new number.
    {"digit_after_result_starts_anew", {"1", "2", "=", "3"}, {"1", "12", "12", "3"}, "0", 0},
    {"digit_after_zero_result_replaces", {"=", "3"}, {"0", "3"}, "0", 0},
    {"digit_after_real_result_starts_anew", {"5", "/", "2", "=", "3"},
     {"5", "0", "2", "2.5", "3"}, "5", 0},
    {"new_number_after_a_sum", {"1", "2", "+", "3", "=", "7"}, {"1", "12", "0", "3", "15", "7"},
     "12", 0},
    {"point_after_result", {"1", "+", "2", "=", ".", "5"}, {"1", "0", "2", "3", "0.", "0.5"}, "1",
     0},
    // An operation after a second number evaluates the pending one first.
    {"chained_sum", {"2", "+", "3", "+", "4", "="}, {"2", "0", "3", "0", "4", "9"}, "5", 0},
    {"chained_difference", {"1", "0", "-", "3", "-", "2", "="}, {"1", "10", "0", "3", "0", "2", "5"},
     "7", 0},
    {"left_to_right", {"2", "+", "3", "*", "4", "="}, {"2", "0", "3", "0", "4", "20"}, "5", 0},
    // An operation right after another replaces it.
    {"operation_replaced", {"2", "+", "*", "3", "="}, {"2", "0", "0", "3", "6"}, "2", 0},
    // After "=", an operation takes the result as the first operand and
    // evaluates nothing; a new number after "=" has no operation pending.
    {"operation_after_result", {"2", "+", "3", "=", "*", "4", "="},
     {"2", "0", "3", "5", "0", "4", "20"}, "5", 0},
    {"new_number_then_operation", {"2", "+", "3", "=", "4", "+", "1", "="},
     {"2", "0", "3", "5", "4", "0", "1", "5"}, "4", 0},
    // A chained evaluation that fails shows the message of "=" and changes
    // nothing: the division is still pending.
    {"chained_division_by_zero", {"1", "/", "0", "+", "2", "="}, {"1", "0", "0", "0", "2", "0.5"},
     "1", 1},
    // After a failed evaluation, as after a result, the next digit starts a
    // new calculation: no second operand of the failed one (1 / 5 + 1).
    {"new_calculation_after_division_by_zero", {"1", "/", "0", "=", "5", "+", "1", "="},
     {"1", "0", "0", "0", "5", "0", "1", "6"}, "5", 1},
    {"new_calculation_after_failed_chain", {"1", "/", "0", "+", "5", "+", "1", "="},
     {"1", "0", "0", "0", "5", "0", "1", "6"}, "5", 1},
    {"point_after_failure", {"/", "=", ".", "5", "+", "1", "="},
     {"0", "0", "0.", "0.5", "0", "1", "1.5"}, "0.5", 1},
    // "=" again applies the same operation to the first operand and the result.
    {"equals_twice", {"1", "0", "-", "3", "=", "="}, {"1", "10", "0", "3", "7", "3"}, "10", 0},
    {"clear_keeps_the_formula", {"5", "-", "2", "=", "CE", "="}, {"5", "0", "2", "3", "0", "0"},
     "0", 0},
    {"multiply", {"6", "*", "7", "="}, {"6", "0", "7", "42"}, "6", 0},
    {"every_digit", {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"},
     {"9", "98", "987", "9876", "98765", "987654", "9876543", "98765432", "987654321",
      "9876543210"},
     "0", 0},
    {"point_number_as_first_operand", {".", ".", "5", "+", "1", "="},
     {"0.", "0.", "0.5", "0", "1", "1.5"}, "0.5", 0},
    {"negative_result", {"2", "-", "5", "="}, {"2", "0", "5", "-3"}, "2", 0},
};

class Presses : public ::testing::TestWithParam<PressCase> {};

TEST_P(Presses, ShowTheDisplayAfterEachPress) {
  const PressCase& c = GetParam();
  ASSERT_EQ(c.presses.size(), c.displays.size());
  RecordingPlatform platform;
  CalculatorRun run(platform);
  for (size_t k = 0; k < c.presses.size(); ++k) {
    run.Press(c.presses[k]);
    EXPECT_EQ(run.Display(), c.displays[k]) << "after press " << k << " \"" << c.presses[k] << '"';
  }
  EXPECT_EQ(run.FirstOperand(), c.firstOperand);
  ASSERT_EQ(platform.messages.size(), static_cast<size_t>(c.computationErrors));
  for (const auto& [text, caption] : platform.messages) {
    EXPECT_EQ(text, kComputationErrorAtFive);
    EXPECT_EQ(caption, "String-Debug");
  }
}

INSTANTIATE_TEST_SUITE_P(Calculator, Presses, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calculator, ClearResetsTheDisplayTheFirstOperandAndTheOperation) {
  RecordingPlatform platform;
  CalculatorRun run(platform);
  for (const char* caption : {"8", "*", "2", "="}) run.Press(caption);
  EXPECT_EQ(run.Display(), "16");
  EXPECT_EQ(run.FirstOperand(), "8");
  run.Press("CE");
  EXPECT_EQ(run.Display(), "0");
  EXPECT_EQ(run.FirstOperand(), "0");
  // The operation is gone but the formula last used stays: 0 * 4.
  run.Press("4");
  run.Press("=");
  EXPECT_EQ(run.Display(), "0");
  EXPECT_TRUE(platform.messages.empty());
}

TEST(Calculator, ClearBeforeAnyResultKeepsTheStartFormula) {
  RecordingPlatform platform;
  CalculatorRun run(platform);
  // "*" is chosen but never evaluated, so "=" after CE still adds: 0 + 4.
  for (const char* caption : {"8", "*", "2", "CE", "4", "="}) run.Press(caption);
  EXPECT_EQ(run.Display(), "4");
  EXPECT_EQ(run.FirstOperand(), "0");
}

TEST(Calculator, AFailedDivisionChangesNothingElse) {
  RecordingPlatform platform;
  CalculatorRun run(platform);
  for (const char* caption : {"7", "/", "0", "="}) run.Press(caption);
  EXPECT_EQ(platform.messages.size(), 1u);
  // The next calculation starts afresh: 7 / 2.
  run.Press("CE");
  for (const char* caption : {"7", "/", "2", "="}) run.Press(caption);
  EXPECT_EQ(run.Display(), "3.5");
  EXPECT_EQ(platform.messages.size(), 1u);
}

// An overflow fails as a division by zero does and leaves the display as
// it was; the digit or point typed next starts a new number instead of
// running on from the operand of the failed calculation.
TEST(Calculator, AfterAnOverflowTheNextNumberStartsAnew) {
  const std::string big(160, '9');  // 1e160: squared beyond the range of a double
  for (const char* next : {"7", "."}) {
    SCOPED_TRACE(next);
    RecordingPlatform platform;
    CalculatorRun run(platform);
    for (char digit : big) run.Press(std::string(1, digit));
    run.Press("*");
    for (char digit : big) run.Press(std::string(1, digit));
    run.Press("=");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(run.Display(), big);
    run.Press(next);
    EXPECT_EQ(run.Display(), std::string(next) == "." ? "0." : next);
  }
}

TEST(Calculator, EveryButtonIsOnThePanelNamedByItsCaption) {
  RecordingPlatform platform;
  CalculatorRun run(platform);
  const calculator::CalculatorPanel& panel = run.panel();
  for (const char* caption :
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "*", "/", ".", "CE", "="}) {
    SCOPED_TRACE(caption);
    ElButton* button = panel.Button(caption);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName, caption);
    EXPECT_TRUE(button->IsShown());
  }
  EXPECT_EQ(panel.Button("%"), nullptr);
  EXPECT_TRUE(panel.display->IsShown());
  EXPECT_TRUE(panel.display->ReadOnly);
  EXPECT_TRUE(panel.firstOperand->IsShown());
  EXPECT_FALSE(panel.display->accessibleName.empty());
  EXPECT_FALSE(panel.firstOperand->accessibleName.empty());
}

TEST(Calculator, ComesToTheFrontAndKeepsItsState) {
  RecordingPlatform platform;
  CalculatorRun run(platform);
  CalculatorHost& host = run.host();
  // A panel of another tab on top.
  auto other = std::make_unique<ElControl>(host.client);
  EXPECT_EQ(host.client->Children().back(), other.get());
  run.Press("4");
  EmitNull(Point<&ElContainer::Inputs>(host.container, 0));
  EXPECT_EQ(host.client->Children().back(), run.panel().frame);
  EXPECT_EQ(run.Display(), "4");
}

}  // namespace
}  // namespace kv::test
