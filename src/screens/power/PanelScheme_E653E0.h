// The power input panel: value field, unit list and the conversion of the typed value to calories per second.
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElComboBox;
class ElEdit;
class ElGroupBox;

class PanelScheme_E653E0 : public InnerScheme {
 public:
  PanelScheme_E653E0(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
};

}  // namespace kv
