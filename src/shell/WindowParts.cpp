// The look shared by the help and licence windows.
#include "shell/WindowParts.h"

#include "runtime/Cp1251.h"
#include "runtime/Resources.h"
#include "shell/SiteAddress.h"
#include "widgets/ElForm.h"
#include "widgets/ElMemo.h"

namespace kv {

// Puts the window at 35, 105 with the look's outer size. VisibleAtStart false keeps it hidden
// until something shows it. The caption is the same for every look.
void SetChildWindow(ElForm& window, const WindowLook& look) {
  window.bounds = {35, 105, look.width, look.height};
  window.Caption = "Помощь"_cp;
  window.Icon = "ASMA";
  window.MinimizeBox = true;
  window.MaximizeBox = true;
  window.Sizable = true;
  window.color = ColorButtonFace;
  window.font = Font{};
  window.VisibleAtStart = false;
  window.accessibleName = look.accessibleName;
}

void SetChildWindowText(ElMemo& text, const WindowLook& look) {
  text.bounds = {0, 0, look.textWidth, look.textHeight};
  text.align = AlignKind::Client;
  // Each "{site}" in the resource text becomes the address SiteAddress returns at this call. The
  // text is set only here, so a later SetSiteAddress does not reach it.
  text.SetText(WithSiteAddress(FindResource(look.resource), SiteAddress()));
  text.ReadOnly = true;
  text.WordWrap = true;
  text.VerticalScrollBar = look.verticalScrollBar;
  text.color = 0xF0FBFF;
  text.SetFont("MS Sans Serif", 8, false, 0x800000);
  text.border = BorderKind::Single;
  text.accessibleName = look.accessibleName;
}

}  // namespace kv
