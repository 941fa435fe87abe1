// The licence window: window, edge, text field.
#include "shell/LicenceWindow.h"

#include "runtime/Cp1251.h"
#include "shell/WindowParts.h"
#include "widgets/ElForm.h"
#include "widgets/ElMemo.h"

namespace kv {

namespace {
// The licence window's look: its placement and size, the text resource "Str2", true for the
// vertical scroll bar, and its caption.
constexpr WindowLook LicenceLook{502, 382, 494, 348, "Str2", true, "Лицензионное соглашение"_cp};
}  // namespace

// The owner scheme is not used here.
LicenceWindow::LicenceWindow(ElContainer* container, Scheme*, ElControl* parent) {
  window = Add<ElForm>(parent);
  edge_ = Add<ElEdge>(this, container, 1);
  text = Add<ElMemo>(window);

  SetChildWindow(*window, LicenceLook);
  SetChildWindowText(*text, LicenceLook);

  // Input 0 of the container reaches the edge's first target, which shows the licence window.
  edge_->targets[0] = Point<&ElForm::doShow>(window);
}

}  // namespace kv
