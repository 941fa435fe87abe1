// What the help and licence windows share: the window and its text field
// differ only by the constants of a WindowLook.
#pragma once

#include <string_view>

namespace kv {

class ElForm;
class ElMemo;

struct WindowLook {
  int width, height;          // outer size
  int textWidth, textHeight;  // stored size of the text; it fills the window
  std::string_view resource;  // the text resource shown
  bool verticalScrollBar;
  std::string_view accessibleName;  // Windows-1251
};

// Place, caption "Помощь", borders, icon "ASMA" (the owner's is used), look,
// hidden at start.
void SetChildWindow(ElForm& window, const WindowLook& look);
// Fills the client area; read-only, word-wrapped text from the resource.
void SetChildWindowText(ElMemo& text, const WindowLook& look);

}  // namespace kv
