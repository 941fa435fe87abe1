// The temperature result panel: the Celsius value fans out to five paths,
// each ending in a rounding to 0.01 and its row's field.
#include "screens/ScreenPanels.h"

#include <string_view>

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "elements/ElMemory.h"
#include "mathparse/ElFormula.h"
#include "screens/ElExactRow.h"
#include "screens/ExactConversion.h"
#include "screens/ShownTexts.h"
#include "screens/UnitCatalog.h"
#include "widgets/ElEdit.h"
#include "widgets/ElSimpleControls.h"

namespace kv::temperature {

namespace {

constexpr int kCharset = 1;  // every font of this screen: DEFAULT_CHARSET

// A result row: its field and the unit label to the right of it. The
// initial texts are the values for 0 °C by the tables' formulas.
struct TemperatureRow {
  int fieldTop;
  std::string_view initial;
  std::string_view unit;  // "°С" ends in the Cyrillic Es, "°R" in the Latin R
  int labelTop;
  int labelWidth;
};

constexpr const auto& kUnit = catalog::kTemperatureUnits;

constexpr TemperatureRow kRows[] = {
    {20, "0", kUnit[0].rowLabel, 25, 15},
    {50, "32", kUnit[1].rowLabel, 55, 10},
    {80, "273.16", kUnit[2].rowLabel, 85, 11},
    {110, "491.7", kUnit[3].rowLabel, 115, 47},
    {140, "0", kUnit[4].rowLabel, 145, 16},
};
constexpr int kRowCount = 5;
// The labels are created in this order of rows: "Ранкина" first.
constexpr int kLabelOrder[kRowCount] = {3, 0, 1, 2, 4};

void LookField(ElEdit* field, const TemperatureRow& row) {
  field->NumberMode = false;
  field->ReadOnly = true;
  field->Alignment = TextAlignKind::Left;
  field->SetText(row.initial);
  field->SetBounds(10, row.fieldTop, 130, 20);
  field->color = 0xF0CAA6;
  field->SetFont("MS Sans Serif", 10, true, 0xFF0000, kCharset);
  field->border = BorderKind::Sunken;
  field->accessibleName = row.unit;
}

void LookLabel(ElLabel* label, const TemperatureRow& row) {
  label->SetCaption(row.unit);
  label->SetBounds(142, row.labelTop, row.labelWidth, 17);
  label->color = 0xFFFFFF;
  label->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  label->border = BorderKind::None;
  label->Transparent = false;
  label->AutoSize = true;
  label->Alignment = TextAlignKind::Left;
}

// A formula of the Celsius value "%1", giving a Real.
void SetConverter(ElFormula* converter, std::string_view formula) {
  converter->SetArgumentCount(2);
  converter->SetFormula(formula);
  converter->SetDefault(0);
  converter->SetAngleInDegrees(0);
  converter->ResultIsReal = 1;
}

}  // namespace

ResultsPanel::ResultsPanel(ElContainer* container, ElControl* parent, Scheme*)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  rows.resize(kRowCount);
  for (ResultRow& row : rows) row.field = Add<ElEdit>(frame);
  for (int k : kLabelOrder) rows[k].label = Add<ElLabel>(frame);
  auto* resultHub = Add<ElHub>();
  auto* fahrenheit = Add<ElFormula>();
  auto* kelvin = Add<ElMath>();
  auto* rankine = Add<ElFormula>();
  auto* reaumur = Add<ElMath>();
  auto* kelvinOffset = Add<ElMemory>();
  auto* reaumurFactor = Add<ElMemory>();
  ElMath* rounding[kRowCount];
  for (ElMath*& r : rounding) r = Add<ElMath>();
  ElExactRow* exact[kRowCount];
  for (ElExactRow*& e : exact) e = Add<ElExactRow>();

  frame->SetCaption(catalog::kTemperature.caption);
  frame->SetBounds(13, 89, 211, 200);
  frame->color = 0xFFFFFF;
  frame->SetFont("MS Sans Serif", 10, true, 0x000000, kCharset);
  frame->border = BorderKind::None;
  frame->accessibleName = frame->Caption;
  for (int k = 0; k < kRowCount; ++k) LookField(rows[k].field, kRows[k]);
  // By the exact definitions 0 °C reads otherwise (273.15 K).
  for (int k = 0; k < kRowCount; ++k) {
    double zero = ConvertExactly(kUnit[0], kUnit[k], 0.0);
    Calculate(MathRoundToStep, zero, 0.01, zero);
    initialByTables.emplace_back(kRows[k].initial);
    initialExactly.push_back(RealToText(zero));
  }
  if (CurrentFactors() == Factors::Exact)
    for (int k = 0; k < kRowCount; ++k) rows[k].field->SetText(initialExactly[k]);
  for (int k : kLabelOrder) LookLabel(rows[k].label, kRows[k]);
  resultHub->SetOutputCount(6);
  SetConverter(fahrenheit, kUnit[1].table.out);
  kelvin->Operation = MathAdd;
  kelvin->ResultIsReal = true;
  SetConverter(rankine, kUnit[3].table.out);
  reaumur->Operation = MathDivide;
  reaumur->ResultIsReal = true;
  kelvinOffset->SetInitialText(kUnit[2].table.out);
  reaumurFactor->SetInitialText(kUnit[4].table.out);
  for (ElMath* r : rounding) {
    r->Operation = MathRoundToStep;
    r->Operand2Default = 0.01;
    r->ResultIsReal = true;
  }

  edge_->targets[0] = Point<&ElHub::doSpread>(resultHub);
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
  resultHub->Outputs[0] = Point<&ElMath::doCalc>(rounding[0]);
  resultHub->Outputs[1] = Point<&ElFormula::doCalc>(fahrenheit);
  resultHub->Outputs[2] = Point<&ElMath::doCalc>(kelvin);
  resultHub->Outputs[3] = Point<&ElFormula::doCalc>(rankine);
  resultHub->Outputs[4] = Point<&ElMath::doCalc>(reaumur);
  fahrenheit->onResult = Point<&ElMath::doCalc>(rounding[1]);
  kelvin->Operand1 = Point<&ElMemory::Content>(kelvinOffset);
  kelvin->onCalc = Point<&ElMath::doCalc>(rounding[2]);
  rankine->onResult = Point<&ElMath::doCalc>(rounding[3]);
  reaumur->Operand2 = Point<&ElMemory::Content>(reaumurFactor);
  reaumur->onCalc = Point<&ElMath::doCalc>(rounding[4]);
  for (int k = 0; k < kRowCount; ++k)
    rounding[k]->onCalc = Point<&ElEdit::doText>(rows[k].field);
  // From the exact definitions, each row is rounded to 0.01 as well.
  for (int k = 0; k < kRowCount; ++k) {
    exact[k]->quantity = &catalog::kTemperature;
    exact[k]->to = k;
    exact[k]->Step = 0.01;
    exact[k]->onCalc = Point<&ElEdit::doText>(rows[k].field);
    routes.push_back({&resultHub->Outputs[k], resultHub->Outputs[k], exact[k]});
  }
  ShowTexts(ControlTexts(frame));
}

}  // namespace kv::temperature
