// The "Площадь" panel: the value in mm2 as received, then five quotients.
#include "screens/area/ResultsPanel.h"

#include "elements/ElHub.h"
#include "elements/ElMath.h"
#include "runtime/Cp1251.h"
#include "screens/PanelLook.h"
#include "widgets/ElEdit.h"
#include "widgets/ElGroupBox.h"
#include "widgets/ElLabel.h"

namespace kv::area {

namespace {

constexpr std::string_view kCaption = "Площадь"_cp;

struct Row {
  std::string_view unit;
  int fieldTop;
  int labelTop;
  int labelWidth;
  double divisor;  // from mm2; 0: the row shows the value as received
};

// Top to bottom, which is also the order the value reaches them. The "га"
// label stands level with its field.
constexpr Row kRows[] = {
    {"мм2"_cp, 20, 25, 26, 0},
    {"см2"_cp, 50, 55, 24, 100},
    {"м2"_cp, 80, 85, 18, 1000000},
    {"км2"_cp, 110, 115, 24, 1000000000000},
    {"а"_cp, 140, 145, 10, 100000000},
    {"га"_cp, 170, 170, 15, 10000000000},
};
constexpr int kRowCount = std::size(kRows);

}  // namespace

ResultsPanel::ResultsPanel(ElContainer* container, Scheme*, ElControl* parent)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int i = 0; i < kRowCount; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  ElMath* dividers[kRowCount] = {};
  for (int i = 1; i < kRowCount; ++i) dividers[i] = Add<ElMath>();
  auto* spread = Add<ElHub>();

  SetFrameLook(frame, 13, 89, 211, 200, kCaption);
  for (int i = 0; i < kRowCount; ++i)
    SetResultRowLook(rows[i], kRows[i].fieldTop, 150, kRows[i].labelTop, kRows[i].labelWidth,
                     kRows[i].unit);
  for (int i = 1; i < kRowCount; ++i) {
    dividers[i]->Operation = MathDivide;
    dividers[i]->ResultIsReal = true;
    dividers[i]->Operand2Default = kRows[i].divisor;
  }
  spread->SetOutputCount(kRowCount);

  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  spread->Outputs[0] = Point<&ElEdit::doText>(rows[0].field);
  for (int i = 1; i < kRowCount; ++i) {
    spread->Outputs[i] = Point<&ElMath::doCalc>(dividers[i]);
    dividers[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::area
