// The help window: an owned window, hidden until the menu shows it,
// holding the read-only help text "Str3" without scroll bars.
// Edge: Inputs[0] shows the window.
#pragma once

#include "runtime/ElEdge.h"

namespace kv {

class ElContainer;
class ElControl;
class ElForm;
class ElMemo;

// Not an InnerScheme: its three elements come in the order window, edge,
// text field, so the edge is made second.
class HelpWindow : public Scheme {
 public:
  // `parent`: the main window, which owns this one.
  HelpWindow(ElContainer* container, Scheme* owner, ElControl* parent);

  ElForm* window = nullptr;
  ElMemo* text = nullptr;
};

}  // namespace kv
