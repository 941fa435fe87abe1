// The calculator panel: buttons, the display value and operation memories,
// and the routing between them and the two logic schemes.
#include "screens/calculator/CalculatorPanel.h"

#include <iterator>
#include <string_view>

#include "elements/ElHub.h"
#include "elements/ElMemory.h"
#include "elements/ElNumberer.h"
#include "elements/ElReader.h"
#include "elements/ElSender.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "screens/ShownTexts.h"
#include "screens/calculator/CalculatorLogic.h"
#include "screens/calculator/ElCalcKeys.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::calculator {

namespace {

// Passed as the last SetFont argument for the frame, the display, the first-operand label and
// every button.
constexpr int kCharset = 1;  // every font of this panel: DEFAULT_CHARSET

// What a button's click carries.
enum class ClickKind : uint8_t { Null, MinusOne, Point };

// Where a button's click goes.
enum class ButtonRole : uint8_t { Digit, Operation, Clear, Point, Equals };

// One button's look (caption, hint, bounds), what LookButton puts in its Data, and which branch of
// the constructor's switch wires its click; number is read only by the Digit and Operation
// branches.
struct CalculatorButton {
  std::string_view caption;
  std::string_view hint;
  int left, top, width, height;
  ClickKind click;
  ButtonRole role;
  int number;  // the digit, or the operation (0 add, 1 subtract, 2 multiply, 3 divide)
};

// Rows follow the button grid in reading order and are matched to buttons by index, so moving a
// row moves both its look and its wiring; the point button sits one pixel lower and is two pixels
// shorter than its row, and "=" spans the full width.
constexpr CalculatorButton kButtons[] = {
    {"7", "", 10, 72, 46, 22, ClickKind::Null, ButtonRole::Digit, 7},
    {"8", "", 60, 72, 46, 22, ClickKind::Null, ButtonRole::Digit, 8},
    {"9", "", 108, 72, 46, 22, ClickKind::Null, ButtonRole::Digit, 9},
    {"+", "Прибавить"_cp, 158, 72, 46, 22, ClickKind::Null, ButtonRole::Operation, 0},
    {"4", "", 10, 95, 46, 22, ClickKind::Null, ButtonRole::Digit, 4},
    {"5", "", 59, 95, 46, 22, ClickKind::Null, ButtonRole::Digit, 5},
    {"6", "", 108, 95, 46, 22, ClickKind::Null, ButtonRole::Digit, 6},
    {"-", "Вычесть"_cp, 158, 95, 46, 22, ClickKind::Null, ButtonRole::Operation, 1},
    {"1", "", 10, 118, 46, 22, ClickKind::Null, ButtonRole::Digit, 1},
    {"2", "", 59, 118, 46, 22, ClickKind::Null, ButtonRole::Digit, 2},
    {"3", "", 108, 118, 46, 22, ClickKind::Null, ButtonRole::Digit, 3},
    {"*", "Умножить"_cp, 158, 118, 46, 22, ClickKind::Null, ButtonRole::Operation, 2},
    {"0", "", 10, 141, 46, 22, ClickKind::Null, ButtonRole::Digit, 0},
    {"CE", "Отчистить"_cp, 59, 141, 46, 22, ClickKind::MinusOne, ButtonRole::Clear, 0},
    {".", "", 108, 142, 46, 20, ClickKind::Point, ButtonRole::Point, 0},
    {"/", "Делить"_cp, 158, 141, 46, 22, ClickKind::Null, ButtonRole::Operation, 3},
    {"=", "Равно"_cp, 9, 169, 195, 22, ClickKind::Null, ButtonRole::Equals, 0},
};
// Both constructor loops index the table and the buttons array with one counter, so their lengths
// must match (17).
static_assert(std::size(kButtons) == std::tuple_size_v<decltype(CalculatorPanel::buttons)>);

// Applies one table row to a button; only CE (Integer -1) and the point (text ".") are given Data
// here, and no other button's Data is set.
void LookButton(ElButton* button, const CalculatorButton& b) {
  button->SetCaption(b.caption);
  button->toolTip = b.hint;
  button->SetBounds(b.left, b.top, b.width, b.height);
  button->color = ColorButtonFace;
  button->SetFont("Arial", 12, true, 0x800000, kCharset);
  button->accessibleName = b.caption;
  if (b.click == ClickKind::MinusOne) MakeInteger(button->Data, -1);
  if (b.click == ClickKind::Point) MakeText(button->Data, ".");
}

}  // namespace

// Creates the widgets and then the non-visual elements, sets looks and counts, wires every link,
// and only then attaches the creators of the two logic containers.
CalculatorPanel::CalculatorPanel(ElContainer* container, ElControl* parent, Scheme*)
    : InnerScheme(container, 1) {
  frame = Add<ElGroupBox>(parent);
  display = Add<ElEdit>(frame);
  firstOperand = Add<ElLabel>(frame);
  // Buttons are created in array order, which is therefore kButtons order.
  for (ElButton*& button : buttons) button = Add<ElButton>(frame);
  auto* digitNumberer = Add<ElNumberer>();
  auto* operationNumberer = Add<ElNumberer>();
  auto* displayValue = Add<ElMemory>();
  auto* operation = Add<ElMemory>();
  auto* displayReader = Add<ElReader>();
  auto* operandSender = Add<ElSender>();
  auto* zeroSender = Add<ElSender>();
  auto* clearHub = Add<ElHub>();
  auto* operationHub = Add<ElHub>();
  auto* displayHub = Add<ElHub>();
  auto* digits = Add<ElContainer>(frame, this);
  auto* evaluation = Add<ElContainer>(frame, this);
  auto* keys = Add<ElCalcKeys>();

  frame->SetCaption("Калькулятор"_cp);
  frame->SetBounds(228, 89, 220, 200);
  frame->color = 0xFFFFFF;
  frame->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  frame->border = BorderKind::None;
  frame->accessibleName = frame->Caption;
  // Read-only, so the display text changes only through displayValue's onContent, never by typing.
  display->NumberMode = false;
  display->ReadOnly = true;
  display->Alignment = TextAlignKind::Right;
  display->SetText("0");
  display->SetBounds(10, 45, 193, 25);
  display->color = ColorWindow;
  display->SetFont("MS Sans Serif", 14, false, 0x000000, kCharset);
  display->border = BorderKind::Sunken;
  display->accessibleName = "Дисплей калькулятора"_cp;
  firstOperand->SetCaption("0");
  firstOperand->SetBounds(10, 19, 193, 25);
  firstOperand->AutoSize = false;
  firstOperand->Alignment = TextAlignKind::Right;
  firstOperand->color = 0xF0CAA6;
  firstOperand->SetFont("Arial", 14, false, 0x000000, kCharset);
  firstOperand->border = BorderKind::None;
  firstOperand->Transparent = false;
  firstOperand->accessibleName = "Первое число"_cp;
  for (size_t k = 0; k < buttons.size(); ++k) LookButton(buttons[k], kButtons[k]);
  // Starts as Integer 0 to match the display's "0", so DigitEntry's zero test replaces it with the
  // first digit instead of appending to it.
  displayValue->SetInitialInteger(0);
  // CE sends this 0 through displayHub, putting Integer 0 back as the display value.
  MakeInteger(zeroSender->Constant, 0);
  clearHub->SetOutputCount(2);
  operationHub->SetOutputCount(3);
  displayHub->SetOutputCount(2);
  digits->CreateOnDemand = false;
  digits->SetOutputCount(1);
  // Source counts match the Sources read below: one (display value) for digits, three (operation,
  // first operand, display value) for evaluation.
  digits->SetSourceCount(1);
  evaluation->CreateOnDemand = false;
  evaluation->SetOutputCount(1);
  evaluation->SetSourceCount(3);

  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);
  for (size_t k = 0; k < buttons.size(); ++k) {
    const CalculatorButton& b = kButtons[k];
    Link& onClick = buttons[k]->onClick;
    switch (b.role) {
      case ButtonRole::Digit:  // digit d reaches input 9 - d
        // For example "7" feeds input 2; when a result is showing, doDigit turns that back into 9
        // - 2 = 7.
        onClick = Point<&ElNumberer::Inputs>(digitNumberer, static_cast<uint16_t>(9 - b.number));
        break;
      case ButtonRole::Operation:
        // Operation numbers 0 to 3 match the line order of Evaluation's formula list.
        onClick = Point<&ElNumberer::Inputs>(operationNumberer, static_cast<uint16_t>(b.number));
        break;
      case ButtonRole::Clear:
        onClick = Point<&ElCalcKeys::doClear>(keys);
        break;
      case ButtonRole::Point:
        onClick = Point<&ElCalcKeys::doPoint>(keys);
        break;
      case ButtonRole::Equals:
        onClick = Point<&ElCalcKeys::doEquals>(keys);
        break;
    }
  }
  digitNumberer->onNumber = Point<&ElCalcKeys::doDigit>(keys);
  operationNumberer->onNumber = Point<&ElCalcKeys::doOperation>(keys);
  // doPoint reads the display value through this to ignore a second point.
  keys->Display = Point<&ElReader::Fetch>(displayReader, 0);
  keys->onDigit = Point<&ElContainer::Inputs>(digits, 0);
  keys->onPoint = Point<&ElContainer::Inputs>(digits, 1);
  // A digit after a result, or "0.", replaces the display value directly and never passes through
  // DigitEntry.
  keys->onNumber = Point<&ElHub::doSpread>(displayHub);
  // operationHub runs in output order: the display value is first copied to the first-operand
  // label, then reset, then the operation is stored; resetting first would put the reset value in
  // the label.
  keys->onOperation = Point<&ElHub::doSpread>(operationHub);
  // Replacing a pending operation only overwrites the stored number, leaving the label and display
  // value alone.
  keys->onReplace = Point<&ElMemory::doStore>(operation);
  // Evaluation's output comes back to doResult, which sets resulted_ during the same call, so
  // Evaluate can tell a result from a failure.
  keys->onEvaluate = Point<&ElContainer::Inputs>(evaluation, 0);
  keys->onResult = Point<&ElHub::doSpread>(displayHub);
  // CE first zeroes the display value, then runs operationHub with its Integer -1: the label
  // receives that 0, the display value is reset and the operation memory stores -1.
  keys->onClear = Point<&ElHub::doSpread>(clearHub);
  clearHub->Outputs[0] = Point<&ElSender::doSend>(zeroSender);
  clearHub->Outputs[1] = Point<&ElHub::doSpread>(operationHub);
  zeroSender->onSend = Point<&ElHub::doSpread>(displayHub);
  operationHub->Outputs[0] = Point<&ElSender::doSend>(operandSender);
  operationHub->Outputs[1] = Point<&ElMemory::doReset>(displayValue);
  operationHub->Outputs[2] = Point<&ElMemory::doStore>(operation);
  // Sent when an operation is chosen, so the number just finished becomes the first operand shown
  // in the label.
  operandSender->Source = Point<&ElReader::Fetch>(displayReader, 0);
  operandSender->onSend = Point<&ElLabel::doText>(firstOperand);
  // The one reader over the display value memory serves three fetch indices: 0 for keys and
  // operandSender, 1 for digits, 2 for evaluation.
  displayReader->Source = Point<&ElMemory::Content>(displayValue);
  digits->Outputs[0] = Point<&ElHub::doSpread>(displayHub);
  // DigitEntry compares this value with "0" and otherwise joins the digit or point onto it.
  digits->Sources[0] = Point<&ElReader::Fetch>(displayReader, 1);
  // A result goes on through onResult to displayHub, so it becomes the display value and, if an
  // operation follows, the first operand.
  evaluation->Outputs[0] = Point<&ElCalcKeys::doResult>(keys);
  // With operation 3, first operand 12 and display value 4, Evaluation picks "%1/%2" and yields 3.
  evaluation->Sources[0] = Point<&ElMemory::Content>(operation);
  evaluation->Sources[1] = Point<&ElLabel::Text>(firstOperand);
  evaluation->Sources[2] = Point<&ElReader::Fetch>(displayReader, 2);
  // The only path to the display: every new value is stored here and shown through displayValue's
  // onContent.
  displayHub->Outputs[0] = Point<&ElMemory::doStore>(displayValue);
  displayValue->onContent = Point<&ElEdit::doText>(display);

  // DigitEntry and Evaluation are built inside the two containers through these creators, which
  // are set after the wiring is complete.
  digits->SetCreator(Create<DigitEntry>);
  evaluation->SetCreator(Create<Evaluation>);
  ShowTexts(ControlTexts(frame));
}

// Linear search with an exact caption match, returning the first match; no caption repeats in
// kButtons.
ElButton* CalculatorPanel::Button(std::string_view caption) const {
  for (ElButton* button : buttons)
    if (button->Caption() == caption) return button;
  return nullptr;
}

}  // namespace kv::calculator
