// The pressure input panel: every change of value or unit reselects the
// factor, saves the unit, then multiplies; the typed value is saved after.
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

namespace kv::pressure {

namespace {

// Used as the frame caption and also handed to the value field and unit list looks.
constexpr std::string_view kCaption = "Ввод исходных данных"_cp;
// Where the unit and the value are kept in "save.ft"; the unit store is created first.
constexpr SavedSections kSaved = {"savt", "savedate", false};

// Factors to bar; those of units 6 to 11 are the reciprocals of the result
// factors, written out to 15 significant digits.
constexpr InputUnit kUnits[] = {
    {"бар"_cp, "1"},
    {"мбар"_cp, "0.001"},
    {"мкбар"_cp, "0.000001"},
    {"Па"_cp, "0.00001"},
    {"кПа"_cp, "0.01"},
    {"МПа"_cp, "10"},
    {"мм.рт.ст."_cp, "0.00133321956526376"},
    {"ммВС"_cp, "0.0000980661358019849"},
    {"мВС"_cp, "0.0980661358019849"},
    {"кг/мм2"_cp, "98.0661358019849"},
    {"кг/см2"_cp, "0.980661358019849"},
    {"атм"_cp, "1.01325027383089"},
};

}  // namespace

// Builds the elements, styles them, then wires them; hubs fire their outputs in index order, which
// fixes the order of selecting, saving and multiplying.
InputPanel::InputPanel(ElContainer* container, Scheme*, ElControl* parent)
    : InputPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  unitList = Add<ElComboBox>(frame);
  // Holds the factor texts in the same order as the unit names, so one combo index picks the
  // matching factor.
  auto* factorList = Add<ElListBox>(frame);
  auto* multiplier = Add<ElMath>();
  auto* indexSender = Add<ElSender>();
  auto* save = Add<ElContainer>(frame, this);
  auto* recompute = Add<ElHub>();
  auto* indexOut = Add<ElHub>();
  auto* valueOut = Add<ElHub>();
  auto* resultOut = Add<ElHub>();
  auto* restoredUnit = Add<ElHub>();
  auto* restore = Add<ElHub>();

  SetFrameLook(frame, 13, 39, 210, 48, kCaption);
  SetValueFieldLook(valueField, 19, kCaption);
  SetUnitListLook(unitList, 19, kCaption);
  unitList->SetItems(UnitNames(kUnits));
  SetFactorListLook(factorList);
  factorList->SetItems(UnitFactors(kUnits));
  multiplier->Operation = MathMultiply;
  multiplier->ResultIsReal = true;
  // Outputs[0] brings back the saved index, Outputs[1] the saved value text.
  save->SetOutputCount(2);
  recompute->SetOutputCount(2);
  indexOut->SetOutputCount(2);
  valueOut->SetOutputCount(2);
  resultOut->SetOutputCount(2);
  restoredUnit->SetOutputCount(2);
  restore->SetOutputCount(2);

  multiplier->Operand1 = Point<&ElEdit::Value>(valueField);
  // The factor is the selected line of the list: unit "кПа" (index 4) gives "0.01", so a typed 250
  // becomes 2.5 bar.
  multiplier->Operand2 = Point<&ElListBox::String>(factorList);
  indexSender->Source = Point<&ElComboBox::Index>(unitList);
  unitList->onSelect = Point<&ElHub::doSpread>(recompute);
  // The factor must be reselected before the multiplier reads it, otherwise the product would use
  // the previous unit's factor.
  recompute->Outputs[0] = Point<&ElSender::doSend>(indexSender);
  recompute->Outputs[1] = Point<&ElMath::doCalc>(multiplier);
  indexSender->onSend = Point<&ElHub::doSpread>(indexOut);
  indexOut->Outputs[0] = Point<&ElListBox::doSelect>(factorList);
  // The unit's index is saved on every recompute, including one started by a value change.
  indexOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 1);
  valueField->onChange = Point<&ElHub::doSpread>(valueOut);
  valueOut->Outputs[0] = Point<&ElHub::doSpread>(recompute);
  // The typed value is saved only after the new bar value has gone out.
  valueOut->Outputs[1] = Point<&ElContainer::Inputs>(save, 2);
  multiplier->onCalc = Point<&ElHub::doSpread>(resultOut);
  resultOut->Outputs[0] = Point<&ElEdge::EdgeOut>(edge_, 0);
  resultOut->Outputs[1] = Point<&ElEdge::EdgeOut>(edge_, 1);
  // The saved index arrives before the value text, so the unit is reselected and a computation
  // runs while the field still holds its earlier text.
  save->Outputs[0] = Point<&ElHub::doSpread>(restoredUnit);
  restoredUnit->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
  restoredUnit->Outputs[1] = Point<&ElHub::doSpread>(recompute);
  save->Outputs[1] = Point<&ElEdit::doText>(valueField);
  // Inputs[1] loads the save store before raising the panel; Inputs[0] only raises it.
  edge_->targets[1] = Point<&ElHub::doSpread>(restore);
  restore->Outputs[0] = Point<&ElContainer::Inputs>(save, 0);
  restore->Outputs[1] = Point<&ElControl::doBringToFront>(frame);
  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);

  // The save store is built by SavedInput with the sections of kSaved.
  save->SetCreator(&SavedInput::Create<kSaved>);
}

}  // namespace kv::pressure
