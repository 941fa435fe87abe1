// The help window: an owned window, hidden until the menu shows it,
// holding the read-only help text "Str3" without scroll bars.
// Edge: Inputs[0] shows the window.
#pragma once

#include "runtime/elEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElForm;
class ElMemo;

class WindowScheme_13802BC : public InnerScheme {
 public:
  // `parent`: the main window, which owns this one.
  WindowScheme_13802BC(ElContainer* container, Scheme* owner, ElControl* parent);

  ElForm* window = nullptr;
  ElMemo* text = nullptr;
};

}  // namespace kv
