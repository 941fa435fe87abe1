// The temperature input panel: a typed value is saved first; then, as for a
// picked unit, the unit's index selects and saves the formula line, the
// formula goes to the converter and the converter computes.
#include "screens/ScreenPanels.h"

#include <iterator>
#include <string>
#include <string_view>

#include "elements/ElHub.h"
#include "elements/ElSender.h"
#include "mathparse/ElFormula.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "screens/SavedInput.h"
#include "screens/ShownTexts.h"
#include "screens/UnitCatalog.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElListBox.h"
#include "widgets/ElSimpleControls.h"

namespace kv::temperature {

namespace {

constexpr std::string_view kCaption = "Ввод исходных данных"_cp;
constexpr int kCharset = 1;  // every font of this screen: DEFAULT_CHARSET

// Where the unit and the value are kept in "save.ft"; the value store is created first.
constexpr SavedSections kSaved = {"savt1", "savedate1", true,
                                  std::size(catalog::kTemperatureUnits)};

// One field of every unit, joined by CR LF: the items of a list. The
// formulas turn a value in the unit ("%1") into degrees Celsius; their
// offsets 273.16 and 459.7 match the result panel's, so a value converted
// into Celsius and back is unchanged.
std::string JoinUnits(std::string_view (*field)(const CatalogUnit&)) {
  std::string lines;
  for (const CatalogUnit& unit : catalog::kTemperatureUnits) {
    if (!lines.empty()) lines += "\r\n";
    lines += field(unit);
  }
  return lines;
}

std::string_view NameOf(const CatalogUnit& unit) { return unit.listName; }
std::string_view ToCelsiusOf(const CatalogUnit& unit) { return unit.table.in; }

}  // namespace

std::string UnitItems() { return JoinUnits(&NameOf); }

InputPanel::InputPanel(ElContainer* container, ElControl* parent, Scheme*)
    : InputPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  auto* converter = Add<ElFormula>();
  unitList = Add<ElComboBox>(frame);
  auto* unitSender = Add<ElSender>();
  auto* formulaList = Add<ElListBox>(frame);
  auto* unitHub = Add<ElHub>();
  auto* formulaHub = Add<ElHub>();
  auto* formulaSender = Add<ElSender>();
  auto* save = Add<ElContainer>(frame, this);
  auto* restoreHub = Add<ElHub>();
  auto* valueHub = Add<ElHub>();
  auto* indexHub = Add<ElHub>();

  frame->SetCaption(kCaption);
  frame->SetBounds(13, 39, 210, 48);
  frame->color = 0xFFFFFF;
  frame->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  frame->border = BorderKind::None;
  frame->accessibleName = kCaption;
  valueField->NumberMode = true;
  valueField->SetText("0");
  valueField->SetBounds(4, 20, 50, 24);
  valueField->color = 0xC0DCC0;
  valueField->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  valueField->border = BorderKind::Sunken;
  valueField->Alignment = TextAlignKind::Left;
  valueField->accessibleName = kCaption;
  converter->SetArgumentCount(2);
  converter->SetDefault(0);
  converter->SetAngleInDegrees(0);
  converter->ResultIsReal = 1;
  unitList->SetItems(UnitItems());
  unitList->SetBounds(55, 20, 150, 21);
  unitList->color = 0xC0DCC0;
  unitList->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  unitList->border = BorderKind::Single;
  unitList->accessibleName = kCaption;
  formulaList->SetItems(JoinUnits(&ToCelsiusOf));
  formulaList->SetBounds(10, 325, 165, 175);
  formulaList->color = ColorWindow;
  formulaList->SetFont("MS Sans Serif", 8, false, 0x000000, kCharset);
  formulaList->border = BorderKind::Sunken;
  unitHub->SetOutputCount(2);
  formulaHub->SetOutputCount(2);
  save->CreateOnDemand = false;
  save->SetOutputCount(2);
  restoreHub->SetOutputCount(2);
  valueHub->SetOutputCount(2);
  indexHub->SetOutputCount(2);

  edge_->targets[0] = Point<&ElControl::doBringToFront>(frame);
  edge_->targets[1] = Point<&ElContainer::Inputs>(save, 0);
  valueField->onChange = Point<&ElHub::doSpread>(valueHub);
  unitList->onSelect = Point<&ElHub::doSpread>(unitHub);
  formulaList->onSelect = Point<&ElHub::doSpread>(formulaHub);
  unitHub->Outputs[0] = Point<&ElSender::doSend>(unitSender);
  unitHub->Outputs[1] = Point<&ElHub::doSpread>(formulaHub);
  formulaHub->Outputs[0] = Point<&ElSender::doSend>(formulaSender);
  formulaHub->Outputs[1] = Point<&ElFormula::doCalc>(converter);
  unitSender->Source = Point<&ElComboBox::Index>(unitList);
  unitSender->onSend = Point<&ElHub::doSpread>(indexHub);
  indexHub->Outputs[0] = Point<&ElListBox::doSelect>(formulaList);
  indexHub->Outputs[1] = Point<&ElContainer::Inputs>(save, 1);
  formulaSender->Source = Point<&ElListBox::String>(formulaList);
  formulaSender->onSend = Point<&ElFormula::doFormula>(converter);
  converter->Argument(1) = Point<&ElEdit::Value>(valueField);
  converter->onResult = Point<&ElEdge::EdgeOut>(edge_, 0);
  save->Outputs[0] = Point<&ElHub::doSpread>(restoreHub);
  save->Outputs[1] = Point<&ElEdit::doText>(valueField);
  restoreHub->Outputs[0] = Point<&ElComboBox::doSelect>(unitList);
  restoreHub->Outputs[1] = Point<&ElHub::doSpread>(unitHub);
  valueHub->Outputs[0] = Point<&ElContainer::Inputs>(save, 2);
  valueHub->Outputs[1] = Point<&ElHub::doSpread>(unitHub);

  save->SetCreator(&CreateFrom<SavedInput, kSaved>);
  ShowTexts(ControlTexts(frame));
}

}  // namespace kv::temperature
