/*
 * Gives the windows the keys beyond each control's own, and the message loop offers every
 * WM_KEYDOWN, WM_SYSKEYDOWN and WM_CHAR here before translating it. HandleKey finds the top-level
 * window and its view, then tries in turn Alt+F4, Escape on an owned window, the tab-switching
 * keys, Tab, and the calculator keys. Tab follows the model's TabOrder, mapped to windows through
 * ViewBase. A calculator key reaches its button by going from the focused window to the model,
 * from the model to the button model, and back to that button's view.
 */
#include "win32/Keyboard.h"

#include <algorithm>

#include "widgets/ElSimpleControls.h"
#include "widgets/WindowRules.h"
#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/FormView.h"
#include "win32/TabView.h"
#include "win32/ViewBuilder.h"

namespace kv {

namespace {
// The model of the view that `window` is or lies in, or nullptr.
ElControl* ModelAround(HWND window) {
  // Walks up the parent chain, so a key sent to an inner window that has no view of its own still
  // finds the control around it; the nearest window that has a view wins.
  for (HWND at = window; at != nullptr; at = GetParent(at))
    if (ViewBase* view = ViewBase::ViewOf(at)) return view->Model();
  return nullptr;
}

// The calculator button a key message presses, or nullptr.
ButtonView* CalculatorButtonFor(const ElControl& panel, const MSG& message) {
  ElButton* button = nullptr;
  if (message.message == WM_KEYDOWN) {
    switch (message.wParam) {
      case VK_RETURN: button = CalculatorButton(panel, CalculatorKey::Enter); break;
      case VK_ESCAPE: button = CalculatorButton(panel, CalculatorKey::Escape); break;
      case VK_DELETE: button = CalculatorButton(panel, CalculatorKey::Delete); break;
      default: break;
    }
  } else if (message.message == WM_CHAR) {
    // The wParam is cut to one UTF-16 unit before widening, so a surrogate half is passed on as it
    // stands.
    button = CalculatorButton(panel, CalculatorKey::Character,
                              static_cast<char32_t>(static_cast<wchar_t>(message.wParam)));
  }
  // Goes from the button model to its window and from the window to its view; nullptr when there
  // is no window or the view is not a ButtonView.
  return button != nullptr ? dynamic_cast<ButtonView*>(ViewBase::ViewOf(ViewBase::HandleOf(button)))
                           : nullptr;
}

// The windows of the controls Tab goes through on `window` (TabOrder).
std::vector<HWND> ReadingTabOrder(HWND window) {
  std::vector<HWND> order;
  ViewBase* view = ViewBase::ViewOf(window);
  if (view == nullptr) return order;
  // Controls that have no window are skipped, so the order holds only controls that have one.
  for (ElControl* control : TabOrder(*view->Model()))
    if (HWND handle = ViewBase::HandleOf(control)) order.push_back(handle);
  return order;
}

void FocusControl(HWND control) {
  SetFocus(control);
  if (dynamic_cast<EditView*>(ViewBase::ViewOf(control)) != nullptr)
    SendMessageW(control, EM_SETSEL, 0, -1);  // a field met with Tab is selected whole
}

bool MoveFocus(HWND window, bool backwards) {
  const std::vector<HWND> order = ReadingTabOrder(window);
  if (order.empty()) return false;
  HWND focus = GetFocus();
  // The focus also matches when it is in a child of a control, so a field inside a compound
  // control counts as that control.
  auto at = std::find_if(order.begin(), order.end(),
                         [focus](HWND control) { return control == focus || IsChild(control, focus); });
  const int count = static_cast<int>(order.size());
  // Worked example with 4 controls: forward from index 3 gives (3+1)%4 = 0, and backwards from 0
  // gives (0+3)%4 = 3, so the focus wraps round. When the focus is outside the order, forward
  // starts at the first control and backwards at the last.
  int next = backwards ? count - 1 : 0;
  if (at != order.end())
    next = (static_cast<int>(at - order.begin()) + (backwards ? count - 1 : 1)) % count;
  FocusControl(order[static_cast<size_t>(next)]);
  return true;
}
}  // namespace

KeyModifiers HeldModifiers() {
  // A negative GetKeyState result means the key is down in the thread's keyboard state, as it was
  // when the current message was posted.
  return KeyModifiers{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                      GetKeyState(VK_MENU) < 0};
}

bool HandleKey(MainViews& views, const MSG& message, KeyModifiers held) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR &&
      message.message != WM_SYSKEYDOWN)
    return false;
  // Keys are judged by the top-level window they lie in; a window without a view, such as a
  // message box, gets its keys untouched.
  HWND window = GetAncestor(message.hwnd, GA_ROOT);
  if (window == nullptr || ViewBase::ViewOf(window) == nullptr) return false;
  // Alt+F4 closes the window wherever the focus is: a drop-down list would
  // take F4 for itself.
  if (message.message == WM_SYSKEYDOWN) {
    // Only Alt+F4 with no other modifier is taken; every other system key goes on to the default
    // handling.
    if (message.wParam != VK_F4 || !held.alt || held.control || held.shift) return false;
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  const bool onMain = window == views.Main().Handle();
  if (message.message == WM_KEYDOWN && !held.alt) {
    const WPARAM key = message.wParam;
    // Escape is consumed only when UserEscape returns true; otherwise it reaches the control.
    if (key == VK_ESCAPE && !held.control && !held.shift && !onMain) {
      auto* form = dynamic_cast<FormView*>(ViewBase::ViewOf(window));
      if (form != nullptr && form->Form()->UserEscape()) return true;
    }
    // The key is consumed even when StepTab returns a negative index and no tab changes.
    if (held.control && onMain && views.Tabs() != nullptr &&
        (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR)) {
      const bool previous = key == VK_PRIOR || (key == VK_TAB && held.shift);
      const int index = StepTab(*views.Tabs()->Tabs(), previous ? -1 : 1);
      if (index >= 0) views.Tabs()->UserSelect(index);
      return true;
    }
    // Returns false when the window has no controls in its order, so the control gets the Tab
    // then.
    if (key == VK_TAB && !held.control) return MoveFocus(window, held.shift);
  }
  // A tab character never reaches a control.
  if (message.message == WM_CHAR && message.wParam == L'\t') return true;  // moved the focus
  // Calculator keys work only with no Ctrl or Alt held, so the shortcuts of those keys are left
  // alone.
  if (held.control || held.alt) return false;
  ElControl* focused = ModelAround(message.hwnd);
  ElControl* panel = focused != nullptr ? CalculatorAround(focused) : nullptr;
  if (panel == nullptr) return false;
  ButtonView* button = CalculatorButtonFor(*panel, message);
  if (button == nullptr) return false;
  button->PressByKey();
  return true;
}

}  // namespace kv
