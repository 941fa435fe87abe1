// The licence window: an owned window, hidden until the menu shows it,
// holding the read-only licence text "Str2" with a vertical scroll bar.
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
class LicenceWindow : public Scheme {
 public:
  // `parent`: the main window, which owns this one.
  LicenceWindow(ElContainer* container, Scheme* owner, ElControl* parent);

  ElForm* window = nullptr;
  ElMemo* text = nullptr;
};

}  // namespace kv
