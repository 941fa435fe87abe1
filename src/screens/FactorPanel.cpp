// The result panel of a row table.
#include "screens/FactorPanel.h"

#include <vector>

#include "elements/ElHub.h"
#include "elements/ElMemory.h"
#include "screens/ElExactRow.h"
#include "screens/PanelLook.h"
#include "screens/ShownTexts.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

FactorPanel::FactorPanel(ElContainer* container, ElControl* parent, const FactorPanelPlan& plan)
    : ResultPanelScheme(container, 2) {
  const size_t count = plan.rows.size();
  frame = Add<ElGroupBox>(parent);
  // Each field and its label are added before any factor element, so the row controls come first
  // in creation order.
  for (size_t i = 0; i < count; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  // These vectors are indexed by row, and a nullptr means that row has no such element. A None row
  // gets no operation at all, and a Number row gets an operation with no keeper, because its
  // factor sits in Operand2Default.
  std::vector<ElMemory*> memories(count);
  std::vector<ElEdit*> hiddenFields(count);
  std::vector<ElMath*> operations(count);
  for (size_t i = 0; i < count; ++i) {
    FactorKept kept = plan.rows[i].factor.kept;
    if (kept == FactorKept::None) continue;
    if (kept == FactorKept::Memory) memories[i] = Add<ElMemory>();
    if (kept == FactorKept::HiddenField) hiddenFields[i] = Add<ElEdit>(frame);
    operations[i] = Add<ElMath>();
  }
  auto* spread = Add<ElHub>();
  std::vector<ElExactRow*> exact(count);
  for (size_t i = 0; i < count; ++i)
    if (plan.quantity != nullptr && plan.rows[i].unitIndex >= 0) exact[i] = Add<ElExactRow>();

  SetFrameLook(frame, plan.left, plan.top, plan.width, plan.height, plan.caption);
  for (size_t i = 0; i < count; ++i) {
    const FactorRow& row = plan.rows[i];
    SetResultRowLook(rows[i], row.fieldTop, row.labelLeft, row.labelTop, row.labelWidth,
                     row.unit);
    const RowFactor& factor = row.factor;
    if (memories[i] != nullptr) memories[i]->SetInitialText(factor.text);
    if (hiddenFields[i] != nullptr) {
      hiddenFields[i]->SetBounds(75, factor.hiddenTop, 50, 20);
      hiddenFields[i]->SetText(factor.text);
    }
    if (operations[i] != nullptr) {
      operations[i]->Operation = factor.operation;
      operations[i]->ResultIsReal = true;
      if (factor.kept == FactorKept::Number) operations[i]->Operand2Default = factor.number;
    }
  }
  // The fan-out has one output per row, and each row's slot picks its output, so the slots must be
  // distinct and below count.
  spread->SetOutputCount(static_cast<int>(count));

  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  for (size_t i = 0; i < count; ++i) {
    const FactorRow& row = plan.rows[i];
    if (operations[i] == nullptr) {
      // A row with no operation receives the value as it is.
      spread->Outputs[row.slot] = Point<&ElEdit::doText>(rows[i].field);
      continue;
    }
    spread->Outputs[row.slot] = Point<&ElMath::doCalc>(operations[i]);
    // The kept factor (memory cell or hidden field) is the operation's first operand; for example,
    // TimesMemory("1000") multiplies by the text 1000.
    if (memories[i] != nullptr) operations[i]->Operand1 = Point<&ElMemory::Content>(memories[i]);
    if (hiddenFields[i] != nullptr) operations[i]->Operand1 = Point<&ElEdit::Value>(hiddenFields[i]);
    operations[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  for (size_t i = 0; i < count; ++i) {
    if (exact[i] == nullptr) continue;
    exact[i]->quantity = plan.quantity;
    exact[i]->to = plan.rows[i].unitIndex;
    exact[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
    // The route keeps a pointer into the fan-out's outputs together with the table link currently
    // stored there. QuantityScreen::Route later swaps *slot between that link and the exact
    // element.
    Link* slot = &spread->Outputs[plan.rows[i].slot];
    routes.push_back({slot, *slot, exact[i]});
  }
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
  ShowTexts(ControlTexts(frame));
}

}  // namespace kv
