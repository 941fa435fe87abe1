// The power input panel: every change of value or unit reselects the
// factor, saves the unit, then multiplies; the typed value is saved after.
#include "screens/ScreenPanels.h"

#include <iterator>

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "elements/ElSender.h"
#include "runtime/Cp1251.h"
#include "runtime/Resources.h"
#include "runtime/ElContainer.h"
#include "screens/PanelLook.h"
#include "screens/SavedInput.h"
#include "screens/ShownTexts.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"

namespace kv::power {

namespace {

constexpr std::string_view kCaption = "Ввод исходных данных"_cp;
// The text resource that holds the factors to кал/сек, line for line, by
// the name it is embedded under.
constexpr std::string_view kFactorList = "Str1";
// The names; the factors the list holds come from "Str1", line for line
// the catalog's.
constexpr auto kUnits = InputUnits(catalog::kPowerUnits);

// Where the unit and the value are kept in "save.ft"; the value store is created first.
constexpr SavedSections kSaved = {"savt4", "savedate4", true, std::size(kUnits)};

}  // namespace

std::string UnitItems() { return UnitNames(kUnits); }

InputPanel::InputPanel(ElContainer* container, ElControl* parent, Scheme*)
    : InputPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  auto* multiplier = Add<ElMath>();
  unitList = Add<ElComboBox>(frame);
  auto* indexSender = Add<ElSender>();
  auto* factorList = Add<ElListBox>(frame);
  auto* recompute = Add<ElHub>();
  auto* factorOut = Add<ElHub>();
  auto* resultOut = Add<ElHub>();
  auto* save = Add<ElContainer>(frame, this);
  auto* valueOut = Add<ElHub>();
  auto* indexOut = Add<ElHub>();

  SetFrameLook(frame, 13, 39, 210, 48, kCaption);
  SetValueFieldLook(valueField, 20, kCaption);
  multiplier->Operation = MathMultiply;
  multiplier->ResultIsReal = true;
  SetUnitListLook(unitList, 20, kCaption);
  SetFactorListLook(factorList);
  recompute->SetOutputCount(2);
  factorOut->SetOutputCount(1);
  resultOut->SetOutputCount(2);
  save->SetOutputCount(2);
  valueOut->SetOutputCount(2);
  indexOut->SetOutputCount(2);

  multiplier->Operand1 = Point<&ElEdit::Value>(valueField);
  multiplier->Operand2 = Point<&ElListBox::String>(factorList);
  indexSender->Source = Point<&ElComboBox::Index>(unitList);
  valueField->onChange = Point<&ElHub::doSpread>(valueOut);
  valueOut->Outputs[0] = Point<&ElHub::doSpread>(recompute);
  valueOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 2);
  unitList->onSelect = Point<&ElHub::doSpread>(recompute);
  recompute->Outputs[0] = Point<&ElSender::doSend>(indexSender);
  recompute->Outputs[1] = Point<&ElHub::doSpread>(factorOut);
  factorOut->Outputs[0] = Point<&ElMath::doCalc>(multiplier);
  indexSender->onSend = Point<&ElHub::doSpread>(indexOut);
  indexOut->Outputs[0] = Point<&ElListBox::doSelect>(factorList);
  indexOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 1);
  factorList->onSelect = Point<&ElHub::doSpread>(factorOut);
  multiplier->onCalc = Point<&ElHub::doSpread>(resultOut);
  resultOut->Outputs[0] = Point<&ElEdge::EdgeOut>(edge_, 0);
  resultOut->Outputs[1] = Point<&ElEdge::EdgeOut>(edge_, 1);
  // Restoring the unit computes nothing; restoring the value does.
  save->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
  save->Outputs[1] = Point<&ElEdit::doText>(valueField);
  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);
  edge_->targets[1] = Point<&ElContainer::Inputs>(save, 0);

  // Both lists are loaded once every link is set; neither has a selection.
  unitList->SetItems(UnitItems());
  factorList->SetItems(FindResource(kFactorList));

  save->SetCreator(&CreateFrom<SavedInput, kSaved>);
  ShowTexts(ControlTexts(frame));
}

}  // namespace kv::power
