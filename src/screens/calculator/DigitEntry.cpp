// The calculator's digit entry: a zero display value is replaced by the
// digit, any other is joined with it as text.
#include "screens/calculator/CalculatorLogic.h"

#include "elements/ElHub.h"
#include "elements/ElIfElse.h"
#include "elements/ElJoiner.h"
#include "elements/ElMath.h"
#include "elements/ElReader.h"

namespace kv::calculator {

DigitEntry::DigitEntry(ElContainer* container, ElControl*, Scheme*)
    : InnerScheme(container, 2) {
  auto* joiner = Add<ElJoiner>();
  auto* displayReader = Add<ElReader>();
  auto* outputHub = Add<ElHub>();
  auto* digitMaker = Add<ElMath>();
  auto* zeroTest = Add<ElIfElse>();

  outputHub->SetOutputCount(1);
  digitMaker->Operation = MathSubtract;  // 9 - (9 - d) gives the digit d
  digitMaker->Operand1Default = 9;
  digitMaker->ResultIsReal = false;
  zeroTest->Comparison = CompareEqual;
  MakeText(zeroTest->RightDefault, "0");

  edge_->targets[0] = Point<&ElMath::doCalc>(digitMaker);
  edge_->targets[1] = Point<&ElJoiner::doJoin>(joiner);
  digitMaker->onCalc = Point<&ElIfElse::doTest>(zeroTest);
  zeroTest->Left = Point<&ElReader::Fetch>(displayReader, 0);
  zeroTest->onThen = Point<&ElHub::doSpread>(outputHub);
  zeroTest->onElse = Point<&ElJoiner::doJoin>(joiner);
  joiner->First = Point<&ElReader::Fetch>(displayReader, 1);
  joiner->onJoin = Point<&ElHub::doSpread>(outputHub);
  outputHub->Outputs[0] = Point<&ElEdge::EdgeOut>(edge_, 0);
  displayReader->Source = Point<&ElEdge::EdgeIn>(edge_, 0);
}

}  // namespace kv::calculator
