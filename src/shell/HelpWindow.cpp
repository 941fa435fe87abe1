// The help window: window, edge, text field.
#include "shell/HelpWindow.h"

#include "runtime/Cp1251.h"
#include "shell/WindowParts.h"
#include "widgets/ElForm.h"
#include "widgets/ElMemo.h"

namespace kv {

namespace {
// The help window's look: its placement and size, the text resource "Str3", false for no scroll
// bar, and its caption.
constexpr WindowLook HelpLook{436, 265, 428, 231, "Str3", false, "О программе"_cp};
}  // namespace

// The owner scheme is not used here.
HelpWindow::HelpWindow(ElContainer* container, Scheme*, ElControl* parent) {
  window = Add<ElForm>(parent);
  edge_ = Add<ElEdge>(this, container, 1);
  text = Add<ElMemo>(window);

  SetChildWindow(*window, HelpLook);
  SetChildWindowText(*text, HelpLook);

  // Input 0 of the container reaches the edge's first target, which shows the help window.
  edge_->targets[0] = Point<&ElForm::doShow>(window);
}

}  // namespace kv
