// The left power result panel "Мощность": six read-only rows (кал/сек,
// кал/мин, ккал/сек, ккал/мин, Гкал/час, Вт), each the кал/сек value times a
// number. Edge: Inputs[0] takes the кал/сек value, Inputs[1] raises the
// panel.
#pragma once

#include <vector>

#include "runtime/elEdge.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElGroupBox;

class PanelScheme_13651B0 : public InnerScheme {
 public:
  PanelScheme_13651B0(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // top to bottom
};

}  // namespace kv
