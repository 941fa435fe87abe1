// The pressure input panel: value field, unit list and the conversion of the typed value to bar.
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElComboBox;
class ElEdit;
class ElGroupBox;

class PanelScheme_13D4EAC : public InnerScheme {
 public:
  PanelScheme_13D4EAC(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
};

}  // namespace kv
