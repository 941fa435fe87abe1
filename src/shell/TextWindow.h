// A child window that shows one fixed text: the help window and the licence
// window are this scheme with two looks. An owned window, hidden until the
// menu shows it, holding a read-only text field that fills it.
// Edge: Inputs[0] shows the window.
#pragma once

#include <string_view>

#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;
class ElForm;
class ElMemo;

// What the two windows differ in.
struct TextWindowLook {
  int width, height;          // outer size
  int textWidth, textHeight;  // stored size of the text; it fills the window
  std::string_view text;      // the name of the text resource shown
  bool verticalScrollBar;
  std::string_view accessibleName;  // Windows-1251
};

// The help text ("Str3"), without scroll bars; the licence text ("Str2"),
// with a vertical scroll bar and a larger window.
extern const TextWindowLook kHelpWindow;
extern const TextWindowLook kLicenceWindow;

// Not an InnerScheme: its three elements come in the order window, edge,
// text field, so the edge is made second.
class TextWindow : public Scheme {
 public:
  // `parent`: the main window, which owns this one.
  TextWindow(ElContainer* container, ElControl* parent, const TextWindowLook& look);

  ElForm* window = nullptr;
  ElMemo* text = nullptr;
};

}  // namespace kv
