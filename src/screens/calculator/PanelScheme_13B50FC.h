// The calculator panel "Калькулятор": display, first-operand line,
// seventeen buttons, the display value and operation memories and their
// routing.
// Edge: Inputs[0] raises the panel.
#pragma once

#include <array>
#include <string_view>

#include "runtime/elEdge.h"

namespace kv {

class ElButton;
class ElContainer;
class ElControl;
class ElEdit;
class ElGroupBox;
class ElLabel;

class PanelScheme_13B50FC : public InnerScheme {
 public:
  PanelScheme_13B50FC(ElContainer* container, Scheme* owner, ElControl* parent);

  // The button with this caption ("7", "CE", "=", ...); nullptr if none.
  ElButton* Button(std::string_view caption) const;

  ElGroupBox* frame = nullptr;
  ElEdit* display = nullptr;
  ElLabel* firstOperand = nullptr;
  std::array<ElButton*, 17> buttons{};  // in order of creation
};

}  // namespace kv
