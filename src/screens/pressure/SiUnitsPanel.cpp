// The "Единицы СИ" panel: the bar row as received, then five products.
#include "screens/pressure/SiUnitsPanel.h"

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "elements/ElMemory.h"
#include "runtime/Cp1251.h"
#include "screens/PanelLook.h"
#include "widgets/ElEdit.h"
#include "widgets/ElGroupBox.h"
#include "widgets/ElLabel.h"

namespace kv::pressure {

namespace {

constexpr std::string_view kCaption = "Единицы СИ"_cp;

// One result row: where its field and label sit, the label width, the factor from bar, and which
// spread output reaches it.
struct Row {
  std::string_view unit;
  int fieldTop;
  int labelTop;
  int labelWidth;
  std::string_view factor;  // from bar, read through TextToReal
  int slot;                 // the fan-out output that reaches the row
};

// Top to bottom. The "бар" row shows the bar value itself; МПа is reached
// before кПа.
constexpr Row kRows[] = {
    {"бар"_cp, 20, 25, 22, "", 0},
    {"мбар"_cp, 51, 55, 30, "1000", 1},
    {"мкбар"_cp, 80, 85, 36, "1000000", 2},
    {"Па"_cp, 110, 115, 18, "100000", 3},
    {"кПа"_cp, 140, 145, 24, "100", 5},
    {"МПа"_cp, 170, 175, 27, "0.1", 4},
};
// Six rows; the spread hub gets one output for each.
constexpr int kRowCount = std::size(kRows);

}  // namespace

SiUnitsPanel::SiUnitsPanel(ElContainer* container, Scheme*, ElControl* parent)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int i = 0; i < kRowCount; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  // Entry 0 stays null: the бар row has neither factor nor multiplier, so the loops for them start
  // at 1.
  ElMemory* factors[kRowCount] = {};
  ElMath* multipliers[kRowCount] = {};
  for (int i = 1; i < kRowCount; ++i) {
    factors[i] = Add<ElMemory>();
    multipliers[i] = Add<ElMath>();
  }
  auto* spread = Add<ElHub>();

  SetFrameLook(frame, 228, 89, 220, 200, kCaption);
  for (int i = 0; i < kRowCount; ++i)
    SetResultRowLook(rows[i], kRows[i].fieldTop, 150, kRows[i].labelTop, kRows[i].labelWidth,
                     kRows[i].unit);
  for (int i = 1; i < kRowCount; ++i) {
    // For 2.5 bar, the мбар row shows 2.5 × 1000 = 2500 and the МПа row 2.5 × 0.1 = 0.25.
    factors[i]->SetInitialText(kRows[i].factor);
    multipliers[i]->Operation = MathMultiply;
    multipliers[i]->ResultIsReal = true;
  }
  spread->SetOutputCount(kRowCount);

  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  // The бар row takes the received value as its text unchanged.
  spread->Outputs[kRows[0].slot] = Point<&ElEdit::doText>(rows[0].field);
  for (int i = 1; i < kRowCount; ++i) {
    // The output slot rather than the row index decides the order; only rows 4 and 5 differ.
    spread->Outputs[kRows[i].slot] = Point<&ElMath::doCalc>(multipliers[i]);
    multipliers[i]->Operand1 = Point<&ElMemory::Content>(factors[i]);
    // Each product is written as text into its own row's field.
    multipliers[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  // Inputs[1] only brings the frame to the front.
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::pressure
