// The pressure result panel "Инженерные единицы": мм.рт.ст., ммВС, мВС, кг/мм2, кг/см2, атм.
#pragma once

#include <vector>

#include "runtime/elEdge.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElGroupBox;

class PanelScheme_13706D4 : public InnerScheme {
 public:
  PanelScheme_13706D4(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // top to bottom
};

}  // namespace kv
