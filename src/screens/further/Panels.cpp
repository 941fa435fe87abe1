// The panels of the further screen: the input panel with its list of
// quantities, and the two result panels whose rows follow the quantity.
#include "elements/ElHub.h"
#include "runtime/Cp1251.h"
#include "runtime/ElContainer.h"
#include "screens/ElExactRow.h"
#include "screens/PanelLook.h"
#include "screens/ScreenPanels.h"
#include "screens/ShownTexts.h"
#include "screens/further/ElQuantityRows.h"
#include "screens/further/ElQuantitySwitch.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::further {

namespace {

constexpr std::string_view kCaption = "Ввод исходных данных"_cp;
constexpr std::string_view kQuantityCaption = "Выбор величины"_cp;
// Each result panel has six rows. Units beyond the two panels' twelve rows get no row, because Lay
// only walks the rows it has.
constexpr int kRows = 6;

}  // namespace

// These are the unit list's items before anything is restored: those of the first quantity,
// matching the switch's starting shown_ of 0.
std::string UnitItems() { return UnitListItems(*kQuantities.front()); }

InputPanel::InputPanel(ElContainer* container, ElControl* parent, Scheme*)
    : InputPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  valueField = Add<ElEdit>(frame);
  unitList = Add<ElComboBox>(frame);
  quantityFrame = Add<ElGroupBox>(parent);
  quantityList = Add<ElComboBox>(quantityFrame);
  // The switch is kept both as quantitySwitch and as the local state that the links and the rename
  // lambda use.
  auto* state = quantitySwitch = Add<ElQuantitySwitch>(kQuantities);
  auto* changed = Add<ElHub>();
  auto* computeOut = Add<ElHub>();
  auto* raise = Add<ElHub>();

  SetFrameLook(frame, 13, 39, 210, 48, kCaption);
  SetValueFieldLook(valueField, 19, kCaption);
  valueField->SetText("");
  SetUnitListLook(unitList, 19, kCaption);
  // The lists' items follow the quantity shown: put in the language in use
  // below, not kept as made.
  ShowTexts(ControlTexts(frame));
  unitList->SetItems(UnitItems());
  // Just where the maker's link button stands on the other tabs, so that
  // the button covers it whole there.
  SetFrameLook(quantityFrame, 230, 45, 220, 42, kQuantityCaption);
  SetUnitListLook(quantityList, 16, kQuantityCaption);
  quantityList->SetBounds(8, 16, 204, 21);
  ShowTexts(ControlTexts(quantityFrame));
  quantityList->SetItems(QuantityListItems(kQuantities));
  // On a language change, both lists are renamed from the quantity the switch shows at that
  // moment, not from the first one.
  ShowTexts([this, state] {
    unitList->RenameItems(UnitListItems(*kQuantities[static_cast<size_t>(state->Shown())]));
    quantityList->RenameItems(QuantityListItems(kQuantities));
  });
  // The switch reads these two controls in doSave and fills the unit list in Show, so they must be
  // set before any restore.
  state->valueField = valueField;
  state->unitList = unitList;
  changed->SetOutputCount(2);
  computeOut->SetOutputCount(2);
  raise->SetOutputCount(2);

  // A typed value and a picked unit both go through changed: its first output saves them, its
  // second recomputes.
  valueField->onChange = Point<&ElHub::doSpread>(changed);
  unitList->onSelect = Point<&ElHub::doSpread>(changed);
  // Only a pick in the quantity list goes through doPick, which also saves the choice.
  quantityList->onSelect = Point<&ElQuantitySwitch::doPick>(state);
  changed->Outputs = {Point<&ElQuantitySwitch::doSave>(state),
                      Point<&ElHub::doSpread>(computeOut)};
  // The switch drives the controls back through these links. Any change events they raise reach
  // doSave while showing_ is set, so nothing is written then.
  state->selectQuantity = Point<&ElComboBox::doSelect>(quantityList);
  state->selectUnit = Point<&ElComboBox::doSelect>(unitList);
  state->showText = Point<&ElEdit::doText>(valueField);
  // A newly shown quantity reuses computeOut, so the edge outputs fire just as they do after a
  // typed change.
  state->onShow = Point<&ElHub::doSpread>(computeOut);
  // Each computation goes to edge output 0 and then to output 1.
  computeOut->Outputs = {Point<&ElEdge::EdgeOut>(edge_, 0), Point<&ElEdge::EdgeOut>(edge_, 1)};
  raise->Outputs = {Point<&ElControl::doBringToFront>(quantityFrame),
                    Point<&ElControl::doBringToFront>(frame)};
  // Edge input 0 raises the quantity frame and then the value frame; input 1 restores the saved
  // quantity, unit and value.
  edge_->targets[0] = Point<&ElHub::doSpread>(raise);
  edge_->targets[1] = Point<&ElQuantitySwitch::doRestore>(state);
}

const ResultsPlan kLeftResults = {13, 211, 144, false};
// Only this plan sets right, so its rows take the second half of each quantity's units.
const ResultsPlan kRightResults = {228, 220, 150, true};

ResultsPanel::ResultsPanel(ElContainer* container, ElControl* parent, const ResultsPlan& plan)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int k = 0; k < kRows; ++k) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  quantityRows = Add<ElQuantityRows>();
  auto* spread = Add<ElHub>();
  std::vector<ElExactRow*> exact;
  for (int k = 0; k < kRows; ++k) exact.push_back(Add<ElExactRow>());

  SetFrameLook(frame, plan.left, 89, plan.width, 200, kQuantities.front()->caption);
  // Rows stand 30 apart, with the field at 20+30k and the label at 25+30k. For example, row 2 has
  // its field at 80 and its label at 85.
  for (int k = 0; k < kRows; ++k)
    SetResultRowLook(rows[static_cast<size_t>(k)], 20 + 30 * k, plan.labelLeft, 25 + 30 * k,
                     plan.width - plan.labelLeft - 6, "");
  // The rows' labels and the frame's caption follow the quantity shown.
  ShowTexts(ControlTexts(frame));
  quantityRows->quantities = kQuantities;
  quantityRows->right = plan.right;
  quantityRows->frame = frame;
  quantityRows->rows = rows;
  quantityRows->exact = exact;
  // The rows are laid out for quantity 0 at once, so the panel shows the first quantity's labels
  // before any restore.
  quantityRows->Lay(0);
  // A language change relays the rows for the quantity laid last, so their labels come out in the
  // new language.
  ShowTexts([rows = quantityRows] { rows->Lay(rows->Laid()); });
  spread->SetOutputCount(kRows);

  // Edge input 0 lays the rows out, then onShown fans out through spread so that each row computes
  // in top-to-bottom order.
  edge_->targets[0] = Point<&ElQuantityRows::doShow>(quantityRows);
  quantityRows->onShown = Point<&ElHub::doSpread>(spread);
  for (int k = 0; k < kRows; ++k) {
    ElExactRow* row = exact[static_cast<size_t>(k)];
    row->onCalc = Point<&ElEdit::doText>(rows[static_cast<size_t>(k)].field);
    // The address of the hub's output slot is recorded in routes, with its current link and its
    // row.
    Link* slot = &spread->Outputs[static_cast<size_t>(k)];
    *slot = Point<&ElExactRow::doCalc>(row);
    // No table gives these rows a factor: both ways compute exactly.
    routes.push_back({slot, *slot, row});
  }
  // Edge input 1 only raises the frame; it computes nothing.
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::further
