// The quantity screens and the wiring they share.
#include "screens/QuantityScreen.h"

#include "runtime/Cp1251.h"
#include "screens/ScreenPanels.h"
#include "screens/further/ElQuantityRows.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElControl.h"
#include "widgets/ElEdit.h"

namespace kv {

using enum PanelPlace;

// Pressure: bar goes first to "Единицы СИ" on the right, then to
// "Инженерные единицы" on the left.
const ScreenPlan kPressureScreen = {
    catalog::kPressure.name,
    catalog::kPressure.caption,
    &catalog::kPressure,
    &pressure::UnitItems,
    {{LeftResults, &CreateFrom<FactorPanel, pressure::kEngineeringUnitsPanel>},
     {Input, &CreateFrom<FactorInputPanel, pressure::kInputPanel>},
     {RightResults, &CreateFrom<FactorPanel, pressure::kSiUnitsPanel>}},
    3,
    {RightResults, LeftResults},
    {{RightResults, 1}, {LeftResults, 1}, {Input, 0}},
    3};

// Temperature: the calculator at the right belongs to no screen.
const ScreenPlan kTemperatureScreen = {
    catalog::kTemperature.name,
    catalog::kTemperature.caption,
    &catalog::kTemperature,
    &temperature::UnitItems,
    {{Input, &Create<temperature::InputPanel>}, {LeftResults, &Create<temperature::ResultsPanel>}},
    2,
    {LeftResults, std::nullopt},
    {{Input, 0}, {LeftResults, 1}, {std::nullopt, 0}},
    3};

// Area: the value in mm2 leaves on Outputs[1] only.
const ScreenPlan kAreaScreen = {
    catalog::kArea.name,
    catalog::kArea.caption,
    &catalog::kArea,
    &area::UnitItems,
    {{Input, &CreateFrom<FactorInputPanel, area::kInputPanel>},
     {LeftResults, &CreateFrom<FactorPanel, area::kResultsPanel>}},
    2,
    {std::nullopt, LeftResults},
    {{Input, 0}, {std::nullopt, 0}, {LeftResults, 1}},
    3};

// The raises run in the listed order: the input panel's Inputs[0], then each results panel's
// Inputs[1].
const ScreenPlan kPowerScreen = {
    catalog::kPower.name,
    catalog::kPower.caption,
    &catalog::kPower,
    &power::UnitItems,
    {{Input, &Create<power::InputPanel>},
     {RightResults, &CreateFrom<FactorPanel, power::kRightResultsPanel>},
     {LeftResults, &CreateFrom<FactorPanel, power::kLeftResultsPanel>}},
    3,
    {RightResults, LeftResults},
    {{Input, 0}, {RightResults, 1}, {LeftResults, 1}},
    3};

// The further quantities, one at a time: the list of them stands where the
// other tabs show the maker's link button; the calculator is not shown.
const ScreenPlan kFurtherScreen = {
    "other",
    "Другие"_cp,
    further::kQuantities.front(),
    &further::UnitItems,
    {{Input, &Create<further::InputPanel>},
     {LeftResults, &CreateFrom<further::ResultsPanel, further::kLeftResults>},
     {RightResults, &CreateFrom<further::ResultsPanel, further::kRightResults>}},
    3,
    {LeftResults, RightResults},
    {{Input, 0}, {LeftResults, 1}, {RightResults, 1}},
    3,
    further::kQuantities,
    true};

// The list's items come from the plan's function, so they are known without building any panel.
std::vector<std::string> QuantityScreen::UnitItems() const {
  return SplitLines(plan_->unitItems());
}

// Each container is stored at its PanelPlace's integer value (0, 1, 2), which Container() indexes
// by.
void QuantityScreen::Hold(ElContainer* input, ElContainer* leftResults,
                          ElContainer* rightResults) {
  containers_[static_cast<int>(Input)] = input;
  containers_[static_cast<int>(LeftResults)] = leftResults;
  containers_[static_cast<int>(RightResults)] = rightResults;
}

// The input container is expected to exist, since every plan has an input panel. An output whose
// place is nullopt stays unlinked; in the area plan only Outputs[1] reaches LeftResults'
// Inputs[0].
void QuantityScreen::Link() const {
  ElContainer* input = Container(Input);
  input->SetOutputCount(2);
  for (int k = 0; k < 2; ++k)
    if (plan_->outputs[k])
      input->Outputs[k] = Point<&ElContainer::Inputs>(Container(*plan_->outputs[k]), 0);
}

// A matching place's container must have been handed over by Hold, or this dereferences nullptr.
void QuantityScreen::Build(PanelPlace place) const {
  for (int i = 0; i < plan_->panelCount; ++i)
    if (plan_->panels[i].place == place) Container(place)->SetCreator(plan_->panels[i].creator);
}

// Connect runs only after every panel is built, because it reads the built input and result
// panels.
void QuantityScreen::BuildAll() const {
  for (int i = 0; i < plan_->panelCount; ++i) Build(plan_->panels[i].place);
  Connect();
}

// Every exact row reads the input panel's value text and unit index and attaches its tip to the
// value field. A quantity selector is linked only when both the result panel and the input panel
// have one.
void QuantityScreen::Connect() const {
  InputPanelScheme* input = InputPanel();
  for (ResultPanelScheme* panel : ResultPanels()) {
    for (const RowRoute& route : panel->routes) {
      route.exact->Value = Point<&ElEdit::Value>(input->valueField);
      route.exact->Unit = Point<&ElComboBox::Index>(input->unitList);
      route.exact->tipOf = input->valueField;
    }
    if (panel->quantityRows != nullptr && input->quantityList != nullptr)
      panel->quantityRows->Quantity = Point<&ElComboBox::Index>(input->quantityList);
  }
  Route(CurrentFactors());
}

void QuantityScreen::Route(Factors factors) const {
  // The tables take any temperature: the exact way's tip goes with it.
  ElEdit* field = InputPanel() == nullptr ? nullptr : ValueField();
  // Only the exact way's below-lowest tip is cleared when switching to tables; any other tip on
  // the field stays.
  if (factors == Factors::Table && field != nullptr &&
      field->toolTip == ElExactRow::BelowLowestTip())
    field->SetToolTip("");
  // Each route's slot is overwritten in place, so the new way shows the next time the fan-out
  // fires.
  for (ResultPanelScheme* panel : ResultPanels())
    for (const RowRoute& route : panel->routes)
      *route.slot =
          factors == Factors::Exact ? Point<&ElExactRow::doCalc>(route.exact) : route.table;
}

void QuantityScreen::Recompute() const {
  // With an empty field, a row is swapped only when its text still equals the other way's first
  // text, so rows showing anything else are left alone. The loop stops at the shorter of the two
  // lists.
  if (ValueField()->Text().empty()) {
    // Nothing typed: rows that still show their first texts show those of
    // the way now in use.
    const bool exact = CurrentFactors() == Factors::Exact;
    for (ResultPanelScheme* panel : ResultPanels()) {
      const std::vector<std::string>& was = exact ? panel->initialByTables : panel->initialExactly;
      const std::vector<std::string>& now = exact ? panel->initialExactly : panel->initialByTables;
      for (size_t k = 0; k < was.size() && k < panel->rows.size(); ++k)
        if (panel->rows[k].field->Text() == was[k]) panel->rows[k].field->SetText(now[k]);
    }
    return;
  }
  // With no unit selected there is nothing to re-pick, so nothing is computed.
  if (UnitList()->Selected() < 0) return;
  // Re-picking the selected index fires the unit list's selection chain again, which saves the
  // same index and recomputes.
  UnitList()->UserPick(UnitList()->Selected());
}

Scheme* QuantityScreen::Inner(PanelPlace place) const {
  ElContainer* container = Container(place);
  // The result is nullptr when the screen has no panel at this place or its container holds no
  // built scheme yet.
  if (container == nullptr || container->Edge() == nullptr) return nullptr;
  return container->Edge()->inner;
}

InputPanelScheme* QuantityScreen::InputPanel() const { return Panel<InputPanelScheme>(Input); }

ResultPanelScheme* QuantityScreen::ResultPanel(PanelPlace place) const {
  // The result is nullptr for the input place, and also when the panel there is not a
  // ResultPanelScheme.
  return place == Input ? nullptr : Panel<ResultPanelScheme>(place);
}

std::vector<ResultPanelScheme*> QuantityScreen::ResultPanels() const {
  std::vector<ResultPanelScheme*> panels;
  for (PanelPlace place : {LeftResults, RightResults})
    if (ResultPanelScheme* panel = ResultPanel(place)) panels.push_back(panel);
  return panels;
}

std::vector<ResultRow> QuantityScreen::Rows() const {
  std::vector<ResultRow> rows;
  for (ResultPanelScheme* panel : ResultPanels())
    rows.insert(rows.end(), panel->rows.begin(), panel->rows.end());
  return rows;
}

ScreenHost::ScreenHost(const ScreenPlan& plan) : window(Add<ElControl>(nullptr)), screen(plan) {
  ElContainer* containers[3] = {};
  // Containers are created in the plan's panel order, which sets their z-order; places without a
  // panel stay nullptr.
  for (int i = 0; i < plan.panelCount; ++i)
    containers[static_cast<int>(plan.panels[i].place)] = Add<ElContainer>(window, this);
  window->SetBounds(0, 0, 462, 300);
  // The call order is Hold, Link, then BuildAll, as QuantityScreen's host side requires.
  screen.Hold(containers[0], containers[1], containers[2]);
  screen.Link();
  screen.BuildAll();
}

}  // namespace kv
