// The pressure result panel "Единицы СИ": бар, мбар, мкбар, Па, кПа, МПа.
#pragma once

#include <vector>

#include "runtime/elEdge.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElGroupBox;

class PanelScheme_14511BC : public InnerScheme {
 public:
  PanelScheme_14511BC(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // top to bottom
};

}  // namespace kv
