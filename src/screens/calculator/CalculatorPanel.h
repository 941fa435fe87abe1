// The calculator panel "Калькулятор": display, first-operand line,
// seventeen buttons, the display value and operation memories and their
// routing.
// Edge: Inputs[0] raises the panel.
#pragma once

#include <array>
#include <string_view>

#include "runtime/ElEdge.h"

namespace kv {

class ElButton;
class ElContainer;
class ElControl;
class ElEdit;
class ElGroupBox;
class ElLabel;

}  // namespace kv

namespace kv::calculator {

class CalculatorPanel : public InnerScheme {
 public:
  CalculatorPanel(ElContainer* container, ElControl* parent, Scheme* owner);

  // The button with this caption ("7", "CE", "=", ...); nullptr if none.
  ElButton* Button(std::string_view caption) const;

  ElGroupBox* frame = nullptr;
  ElEdit* display = nullptr;
  ElLabel* firstOperand = nullptr;
  std::array<ElButton*, 17> buttons{};  // in order of creation
};

}  // namespace kv::calculator
