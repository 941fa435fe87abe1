// The calculator's evaluation: the operation number picks a formula line,
// then the formula element evaluates it with the two operands.
#include "screens/calculator/CalculatorLogic.h"

#include "elements/ElArrayReader.h"
#include "elements/ElHub.h"
#include "elements/ElSender.h"
#include "elements/ElStrList.h"
#include "mathparse/ElFormula.h"

namespace kv::calculator {

Evaluation::Evaluation(ElContainer* container, ElControl*, Scheme*)
    : InnerScheme(container, 1) {
  auto* operationSender = Add<ElSender>();
  auto* evaluationHub = Add<ElHub>();
  auto* evaluator = Add<ElFormula>();
  auto* formulaList = Add<ElStrList>();
  auto* formulaReader = Add<ElArrayReader>();

  evaluationHub->SetOutputCount(2);
  evaluator->SetArgumentCount(2);
  evaluator->SetFormula("%1 +  %2");  // until an operation is chosen
  evaluator->SetDefault(0);
  evaluator->SetAngleInDegrees(0);
  evaluator->ResultIsReal = 1;
  formulaList->SetText("%1+%2\r\n%1-%2\r\n%1*%2\r\n%1/%2");  // by operation number

  edge_->targets[0] = Point<&ElSender::doSend>(operationSender);
  operationSender->Source = Point<&ElEdge::EdgeIn>(edge_, 0);
  operationSender->onSend = Point<&ElHub::doSpread>(evaluationHub);
  evaluationHub->Outputs[0] = Point<&ElArrayReader::doFetch>(formulaReader);
  evaluationHub->Outputs[1] = Point<&ElFormula::doCalc>(evaluator);
  formulaReader->List = Point<&ElStrList::AsArray>(formulaList);
  formulaReader->onFetch = Point<&ElFormula::doFormula>(evaluator);
  evaluator->Argument(1) = Point<&ElEdge::EdgeIn>(edge_, 1);
  evaluator->Argument(2) = Point<&ElEdge::EdgeIn>(edge_, 2);
  evaluator->onResult = Point<&ElEdge::EdgeOut>(edge_, 0);
}

}  // namespace kv::calculator
