// The area input panel: the typed value is saved first, then the factor
// is reselected, the unit saved and the product sent.
#include "screens/ScreenPanels.h"

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "elements/ElSender.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "screens/PanelLook.h"
#include "screens/SavedInput.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElGroupBox.h"
#include "widgets/ElListBox.h"

namespace kv::area {

namespace {

constexpr std::string_view kCaption = "Ввод исходных данных"_cp;
// Where the unit and the value are kept in "save.ft"; the unit store is created first.
constexpr SavedSections kSaved = {"savt3", "savedate3", false};

// Factors to square millimetres. The fourth name ends with a space.
constexpr InputUnit kUnits[] = {
    {"квадратный миллиметр"_cp, "1"},
    {"квадратный сантиметр"_cp, "100"},
    {"квадратный метр"_cp, "1000000"},
    {"квадратный километр "_cp, "1000000000000"},
    {"ар (сотка)"_cp, "100000000"},
    {"гектар"_cp, "10000000000"},
};

}  // namespace

InputPanel::InputPanel(ElContainer* container, Scheme*, ElControl* parent)
    : InputPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  unitList = Add<ElComboBox>(frame);
  auto* factorList = Add<ElListBox>(frame);
  auto* multiplier = Add<ElMath>();
  auto* indexSender = Add<ElSender>();
  auto* save = Add<ElContainer>(frame, this);
  auto* recompute = Add<ElHub>();
  auto* indexOut = Add<ElHub>();
  auto* valueOut = Add<ElHub>();
  auto* resultOut = Add<ElHub>();

  SetFrameLook(frame, 13, 39, 210, 48, kCaption);
  SetValueFieldLook(valueField, 20, kCaption);
  SetUnitListLook(unitList, 20, kCaption);
  unitList->SetItems(UnitNames(kUnits));
  SetFactorListLook(factorList);
  factorList->SetItems(UnitFactors(kUnits));
  multiplier->Operation = MathMultiply;
  multiplier->ResultIsReal = true;
  save->SetOutputCount(2);
  recompute->SetOutputCount(2);
  indexOut->SetOutputCount(2);
  valueOut->SetOutputCount(2);
  resultOut->SetOutputCount(2);

  multiplier->Operand1 = Point<&ElEdit::Value>(valueField);
  multiplier->Operand2 = Point<&ElListBox::String>(factorList);
  indexSender->Source = Point<&ElComboBox::Index>(unitList);
  unitList->onSelect = Point<&ElHub::doSpread>(recompute);
  recompute->Outputs[0] = Point<&ElSender::doSend>(indexSender);
  recompute->Outputs[1] = Point<&ElMath::doCalc>(multiplier);
  indexSender->onSend = Point<&ElHub::doSpread>(indexOut);
  indexOut->Outputs[0] = Point<&ElListBox::doSelect>(factorList);
  indexOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 1);
  // The value is written before it is computed with.
  valueField->onChange = Point<&ElHub::doSpread>(valueOut);
  valueOut->Outputs[0] = Point<&ElContainer::Inputs>(save, 2);
  valueOut->Outputs[1] = Point<&ElHub::doSpread>(recompute);
  multiplier->onCalc = Point<&ElHub::doSpread>(resultOut);
  resultOut->Outputs[0] = Point<&ElEdge::EdgeOut>(edge_, 0);
  resultOut->Outputs[1] = Point<&ElEdge::EdgeOut>(edge_, 1);
  // Restoring the unit computes nothing; restoring the value does.
  save->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
  save->Outputs[1] = Point<&ElEdit::doText>(valueField);
  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);
  edge_->targets[1] = Point<&ElContainer::Inputs>(save, 0);

  save->SetCreator(&SavedInput::Create<kSaved>);
}

}  // namespace kv::area
