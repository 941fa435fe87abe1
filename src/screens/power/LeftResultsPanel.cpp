// The left "Мощность" panel: six products with number factors.
#include "screens/power/LeftResultsPanel.h"

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "runtime/Cp1251.h"
#include "screens/PanelLook.h"
#include "widgets/ElEdit.h"
#include "widgets/ElGroupBox.h"
#include "widgets/ElLabel.h"

namespace kv::power {

namespace {

constexpr std::string_view kCaption = "Мощность"_cp;

// A row's placement and factor. The four numbers go to SetResultRowLook in the order listed.
struct Row {
  std::string_view unit;
  int fieldTop;
  int labelLeft;
  int labelTop;
  int labelWidth;
  double factor;  // from кал/сек
};

// Top to bottom, which is also the order the value reaches them. The "кал/сек" row
// goes through its multiplier too, with the factor 1.
constexpr Row kRows[] = {
    {"кал/сек"_cp, 20, 140, 20, 45, 1},
    {"кал/мин"_cp, 50, 141, 55, 47, 60},
    {"ккал/сек"_cp, 80, 141, 85, 51, 0.001},
    {"ккал/мин"_cp, 110, 141, 110, 53, 0.06},
    {"Гкал/час"_cp, 140, 141, 140, 50, 0.0000036},
    {"Вт"_cp, 170, 141, 175, 16, 4.1868},
};
// The count comes from the table, so adding a row there adds its field, label, multiplier and hub
// output.
constexpr int kRowCount = std::size(kRows);

}  // namespace

LeftResultsPanel::LeftResultsPanel(ElContainer* container, Scheme*, ElControl* parent)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int i = 0; i < kRowCount; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  ElMath* multipliers[kRowCount] = {};
  // Each row gets its own multiplier, index for index with kRows and rows.
  for (ElMath*& multiplier : multipliers) multiplier = Add<ElMath>();
  auto* spread = Add<ElHub>();

  SetFrameLook(frame, 13, 89, 211, 200, kCaption);
  for (int i = 0; i < kRowCount; ++i) {
    SetResultRowLook(rows[i], kRows[i].fieldTop, kRows[i].labelLeft, kRows[i].labelTop,
                     kRows[i].labelWidth, kRows[i].unit);
    multipliers[i]->Operation = MathMultiply;
    multipliers[i]->ResultIsReal = true;
    // The factor is the multiplier's default second operand. For example, 10 кал/сек becomes 600
    // in the кал/мин row and 41.868 in the Вт row.
    multipliers[i]->Operand2Default = kRows[i].factor;
  }
  spread->SetOutputCount(kRowCount);

  // Edge input 0 fans the value out to the multipliers in table order, and each writes its product
  // into its own row's field.
  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  for (int i = 0; i < kRowCount; ++i) {
    spread->Outputs[i] = Point<&ElMath::doCalc>(multipliers[i]);
    multipliers[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  // Edge input 1 only raises the frame; it computes nothing.
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::power
