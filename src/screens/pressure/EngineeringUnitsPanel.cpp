// The "Инженерные единицы" panel: six products, three of them with factors
// kept by never-visible edit fields.
#include "screens/pressure/EngineeringUnitsPanel.h"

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

constexpr std::string_view kCaption = "Инженерные единицы"_cp;

struct Row {
  std::string_view unit;
  int fieldTop;
  int labelTop;
  int labelWidth;
  std::string_view factor;  // from bar, read through TextToReal
  int hiddenTop;            // 0: the factor is kept by a memory cell;
                            // else by a never-visible edit at this top
};

// Top to bottom, which is also the order the bar value reaches them.
constexpr Row kRows[] = {
    {"мм.рт.ст."_cp, 20, 25, 61, "750.064", 0},
    {"ммВС"_cp, 50, 55, 44, "10197.2", 0},
    {"мВС"_cp, 80, 85, 46, "10.1972", 0},
    {"кг/мм2"_cp, 110, 115, 52, "0.0101972", 305},
    {"кг/см2"_cp, 140, 145, 50, "1.01972", 365},
    {"атм"_cp, 170, 175, 43, "0.986923", 325},
};
constexpr int kRowCount = std::size(kRows);

}  // namespace

EngineeringUnitsPanel::EngineeringUnitsPanel(ElContainer* container, Scheme*, ElControl* parent)
    : ResultPanelScheme(container, 2) {
  frame = Add<ElGroupBox>(parent);
  for (int i = 0; i < kRowCount; ++i) {
    ElEdit* field = Add<ElEdit>(frame);
    rows.push_back({field, Add<ElLabel>(frame)});
  }
  ElMemory* memories[kRowCount] = {};
  ElEdit* hiddenFactors[kRowCount] = {};
  ElMath* multipliers[kRowCount] = {};
  for (int i = 0; i < kRowCount; ++i) {
    if (kRows[i].hiddenTop == 0)
      memories[i] = Add<ElMemory>();
    else
      hiddenFactors[i] = Add<ElEdit>(frame);
    multipliers[i] = Add<ElMath>();
  }
  auto* spread = Add<ElHub>();

  SetFrameLook(frame, 13, 89, 211, 200, kCaption);
  for (int i = 0; i < kRowCount; ++i) {
    SetResultRowLook(rows[i], kRows[i].fieldTop, 144, kRows[i].labelTop, kRows[i].labelWidth,
                     kRows[i].unit);
    if (memories[i] != nullptr) {
      memories[i]->SetInitialText(kRows[i].factor);
    } else {
      hiddenFactors[i]->SetBounds(75, kRows[i].hiddenTop, 50, 20);
      hiddenFactors[i]->SetText(kRows[i].factor);
    }
    multipliers[i]->Operation = MathMultiply;
    multipliers[i]->ResultIsReal = true;
  }
  spread->SetOutputCount(kRowCount);

  edge_->targets[0] = Point<&ElHub::doSpread>(spread);
  for (int i = 0; i < kRowCount; ++i) {
    spread->Outputs[i] = Point<&ElMath::doCalc>(multipliers[i]);
    multipliers[i]->Operand1 = memories[i] != nullptr ? Point<&ElMemory::Content>(memories[i])
                                                      : Point<&ElEdit::Value>(hiddenFactors[i]);
    multipliers[i]->onCalc = Point<&ElEdit::doText>(rows[i].field);
  }
  edge_->targets[1] = Point<&ElControl::doBringToFront>(frame);
}

}  // namespace kv::pressure
