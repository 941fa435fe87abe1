// The left power result panel "Мощность": six read-only rows (кал/сек,
// кал/мин, ккал/сек, ккал/мин, Гкал/час, Вт), each the кал/сек value times a
// number. Edge: Inputs[0] takes the кал/сек value, Inputs[1] raises the
// panel.
#pragma once

#include <vector>

#include "runtime/ElEdge.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElGroupBox;

}  // namespace kv

namespace kv::power {

class LeftResultsPanel : public InnerScheme {
 public:
  LeftResultsPanel(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  std::vector<ResultRow> rows;  // top to bottom
};

}  // namespace kv::power
