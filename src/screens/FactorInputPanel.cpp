// The input panel over a list of factors: every change of value or unit
// reselects the factor, saves the unit, then multiplies; the typed value is
// saved before or after, as the plan says.
#include "screens/FactorInputPanel.h"

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "elements/ElSender.h"
#include "runtime/Cp1251.h"
#include "screens/ShownTexts.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

namespace {

constexpr std::string_view kCaption = "Ввод исходных данных"_cp;

}  // namespace

// The panel is wired so that each change runs in a fixed order: reselect the unit's factor, save
// the unit, then multiply. A hub fires Outputs[0] before Outputs[1], so the order each hub's
// outputs are assigned in below is the order its effects happen in.
FactorInputPanel::FactorInputPanel(ElContainer* container, ElControl* parent,
                                   const FactorInputPlan& plan)
    : InputPanelScheme(container, 2) {
  // With this set, two extra hubs are created: one lets a restored unit both select and recompute,
  // the other lets a restore both load the saved input and raise the panel.
  const bool restoreHubs = plan.restoreRecomputesAndRaises;
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  unitList = Add<ElComboBox>(frame);
  // The hidden list's items are the factors, and they stand in the same order as the unit names
  // (both lists come from plan.units). Selecting index i in both lists therefore gives unit i and
  // its factor.
  auto* factorList = Add<ElListBox>(frame);
  auto* multiplier = Add<ElMath>();
  auto* indexSender = Add<ElSender>();
  auto* save = Add<ElContainer>(frame, this);
  auto* recompute = Add<ElHub>();
  auto* indexOut = Add<ElHub>();
  auto* valueOut = Add<ElHub>();
  auto* resultOut = Add<ElHub>();
  // These stay nullptr when restoreHubs is false and are only touched under the same condition.
  ElHub* restoredUnit = restoreHubs ? Add<ElHub>() : nullptr;
  ElHub* restore = restoreHubs ? Add<ElHub>() : nullptr;

  SetFrameLook(frame, 13, 39, 210, 48, kCaption);
  SetValueFieldLook(valueField, plan.fieldTop, kCaption);
  SetUnitListLook(unitList, plan.fieldTop, kCaption);
  unitList->SetItems(UnitNames(plan.units));
  SetFactorListLook(factorList);
  factorList->SetItems(UnitFactors(plan.units));
  multiplier->Operation = MathMultiply;
  multiplier->ResultIsReal = true;
  save->SetOutputCount(2);
  for (ElHub* hub : {recompute, indexOut, valueOut, resultOut}) hub->SetOutputCount(2);
  if (restoreHubs) {
    restoredUnit->SetOutputCount(2);
    restore->SetOutputCount(2);
  }

  multiplier->Operand1 = Point<&ElEdit::Value>(valueField);
  multiplier->Operand2 = Point<&ElListBox::String>(factorList);
  indexSender->Source = Point<&ElComboBox::Index>(unitList);
  // Choosing a unit runs recompute, which first sends the combo index to the factor list and to
  // the save's Inputs[1], and only then multiplies. Swapping its outputs would multiply by the
  // previously selected unit's factor.
  unitList->onSelect = Point<&ElHub::doSpread>(recompute);
  recompute->Outputs[0] = Point<&ElSender::doSend>(indexSender);
  recompute->Outputs[1] = Point<&ElMath::doCalc>(multiplier);
  indexSender->onSend = Point<&ElHub::doSpread>(indexOut);
  indexOut->Outputs[0] = Point<&ElListBox::doSelect>(factorList);
  indexOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 1);
  valueField->onChange = Point<&ElHub::doSpread>(valueOut);
  Link saveValue = Point<&ElContainer::Inputs>(save, 2);
  Link compute = Point<&ElHub::doSpread>(recompute);
  // With valueSavedFirst, a typed value goes to the save's Inputs[2] before the recompute;
  // otherwise the recompute runs first and the save follows.
  valueOut->Outputs[0] = plan.valueSavedFirst ? saveValue : compute;
  valueOut->Outputs[1] = plan.valueSavedFirst ? compute : saveValue;
  multiplier->onCalc = Point<&ElHub::doSpread>(resultOut);
  // Each computed product leaves on edge output 0 and then output 1, in that order.
  resultOut->Outputs[0] = Point<&ElEdge::EdgeOut>(edge_, 0);
  resultOut->Outputs[1] = Point<&ElEdge::EdgeOut>(edge_, 1);
  if (restoreHubs) {
    // The saved unit index reaches the unit list through restoredUnit, so selecting it also
    // recomputes with whatever text the field holds at that moment.
    save->Outputs[0] = Point<&ElHub::doSpread>(restoredUnit);
    restoredUnit->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
    restoredUnit->Outputs[1] = compute;
  } else {
    // Without the hubs, a restored unit is only selected and nothing is recomputed.
    save->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
  }
  save->Outputs[1] = Point<&ElEdit::doText>(valueField);
  if (restoreHubs) {
    // Edge input 1 starts a restore: the save's Inputs[0] loads first, then the frame is raised;
    // without the hubs it only loads.
    edge_->targets[1] = Point<&ElHub::doSpread>(restore);
    restore->Outputs[0] = Point<&ElContainer::Inputs>(save, 0);
    restore->Outputs[1] = Point<&ElControl::doBringToFront>(frame);
  } else {
    edge_->targets[1] = Point<&ElContainer::Inputs>(save, 0);
  }
  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);

  // Installing the creator builds the save scheme at once, after every link above is in place.
  save->SetCreator(plan.save);
  ShowTexts(ControlTexts(frame));
}

}  // namespace kv
