// The area input panel: value field, unit list and the conversion of the typed value to square millimetres.
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElComboBox;
class ElEdit;
class ElGroupBox;

class PanelScheme_1386034 : public InnerScheme {
 public:
  PanelScheme_1386034(ElContainer* container, Scheme* owner, ElControl* parent);

  ElGroupBox* frame = nullptr;
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
};

}  // namespace kv
