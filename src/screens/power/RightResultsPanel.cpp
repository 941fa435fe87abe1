// The right "Мощность" panel: six products with number factors.
#include "screens/power/RightResultsPanel.h"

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

struct Row {
  std::string_view unit;
  int fieldTop;
  int labelLeft;
  int labelTop;
  int labelWidth;
  double factor;  // from кал/сек
};

// Top to bottom, which is also the order the value reaches them. One кал/сек is
// taken as 15072.5 Дж/час, the same figure the input factors use, so a
// value typed in Дж/час or кДж/час comes back unchanged.
constexpr Row kRows[] = {
    {"кВт"_cp, 20, 144, 20, 22, 0.0041868},
    {"МВт"_cp, 51, 144, 50, 25, 0.0000041868},
    {"Дж/сек"_cp, 80, 144, 80, 44, 4.1868},
    {"Дж/мин"_cp, 110, 144, 110, 46, 251.208},
    {"Дж/час"_cp, 140, 144, 140, 43, 15072.5},
    {"кДж/час"_cp, 170, 144, 170, 49, 15.0725},
};
constexpr int kRowCount = std::size(kRows);

}  // namespace

RightResultsPanel::RightResultsPanel(ElContainer* container, Scheme*, ElControl* parent)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int i = 0; i < kRowCount; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  ElMath* multipliers[kRowCount] = {};
  for (ElMath*& multiplier : multipliers) multiplier = Add<ElMath>();
  auto* spread = Add<ElHub>();

  SetFrameLook(frame, 228, 89, 220, 200, kCaption);
  for (int i = 0; i < kRowCount; ++i) {
    SetResultRowLook(rows[i], kRows[i].fieldTop, kRows[i].labelLeft, kRows[i].labelTop,
                     kRows[i].labelWidth, kRows[i].unit);
    multipliers[i]->Operation = MathMultiply;
    multipliers[i]->ResultIsReal = true;
    multipliers[i]->Operand2Default = kRows[i].factor;
  }
  spread->SetOutputCount(kRowCount);

  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  for (int i = 0; i < kRowCount; ++i) {
    spread->Outputs[i] = Point<&ElMath::doCalc>(multipliers[i]);
    multipliers[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::power
