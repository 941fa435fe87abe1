#include "win32/Keyboard.h"

#include <algorithm>
#include <string>

#include "win32/BasicViews.h"
#include "win32/EditView.h"
#include "win32/FormView.h"
#include "win32/LinkButtonView.h"
#include "win32/ListViews.h"
#include "win32/TabView.h"
#include "win32/Look.h"
#include "win32/ViewBuilder.h"

namespace kv {

namespace {
// Controls whose tops differ by less than this stand in one row (the
// calculator's "." lies a pixel lower than its neighbours).
constexpr int RowTolerance = 4;

bool TakesTab(HWND window) {
  return ViewBase::ViewOf(window) != nullptr && IsWindowVisible(window) &&
         IsWindowEnabled(window) && (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0;
}

POINT PlaceIn(HWND window, HWND holder) {
  RECT box;
  GetWindowRect(window, &box);
  POINT corner{box.left, box.top};
  ScreenToClient(holder, &corner);
  return corner;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

bool IsPanel(HWND window) {
  return dynamic_cast<GroupBoxView*>(ViewBase::ViewOf(window)) != nullptr;
}

// The calculator panel holding `window`, or nullptr.
HWND CalculatorAround(HWND window) {
  for (HWND at = window; at != nullptr; at = GetParent(at)) {
    if (!IsPanel(at)) continue;
    for (HWND child : ChildrenOf(at))
      if (dynamic_cast<ButtonView*>(ViewBase::ViewOf(child)) != nullptr &&
          WindowText(child) == L"=")
        return at;
    return nullptr;
  }
  return nullptr;
}

ButtonView* ButtonCaptioned(HWND panel, const wchar_t* caption) {
  for (HWND child : ChildrenOf(panel)) {
    auto* button = dynamic_cast<ButtonView*>(ViewBase::ViewOf(child));
    if (button != nullptr && IsWindowEnabled(child) && WindowText(child) == caption) return button;
  }
  return nullptr;
}

// The calculator button a key message presses, or nullptr.
ButtonView* CalculatorButton(HWND panel, const MSG& message) {
  if (message.message == WM_KEYDOWN) {
    switch (message.wParam) {
      case VK_RETURN: return ButtonCaptioned(panel, L"=");
      case VK_ESCAPE:
      case VK_DELETE: return ButtonCaptioned(panel, L"CE");
      default: return nullptr;
    }
  }
  if (message.message != WM_CHAR) return nullptr;
  const auto c = static_cast<wchar_t>(message.wParam);
  if (c == L',') return ButtonCaptioned(panel, L".");
  if ((c >= L'0' && c <= L'9') || std::wstring_view(L".+-*/=").find(c) != std::wstring_view::npos)
    return ButtonCaptioned(panel, std::wstring(1, c).c_str());
  return nullptr;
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
  auto at = std::find_if(order.begin(), order.end(),
                         [focus](HWND control) { return control == focus || IsChild(control, focus); });
  const int count = static_cast<int>(order.size());
  int next = backwards ? count - 1 : 0;
  if (at != order.end())
    next = (static_cast<int>(at - order.begin()) + (backwards ? count - 1 : 1)) % count;
  FocusControl(order[static_cast<size_t>(next)]);
  return true;
}

void StepTab(TabView& tabs, int by) {
  const int count = static_cast<int>(tabs.Tabs()->Tabs().size());
  if (count > 0) tabs.UserSelect((tabs.Tabs()->Selected() + by + count) % count);
}
}  // namespace

KeyModifiers HeldModifiers() {
  return KeyModifiers{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                      GetKeyState(VK_MENU) < 0};
}

std::vector<HWND> FocusablesByRows(HWND panel) {
  std::vector<HWND> controls;
  for (HWND child : ChildrenOf(panel))
    if (TakesTab(child)) controls.push_back(child);
  std::stable_sort(controls.begin(), controls.end(), [panel](HWND a, HWND b) {
    return PlaceIn(a, panel).y < PlaceIn(b, panel).y;
  });
  // Cut into rows, then each row left to right.
  auto rowStart = controls.begin();
  while (rowStart != controls.end()) {
    const int top = PlaceIn(*rowStart, panel).y;
    auto rowEnd = std::find_if(rowStart, controls.end(), [&](HWND c) {
      return PlaceIn(c, panel).y - top >= Scaled(RowTolerance);
    });
    std::stable_sort(rowStart, rowEnd, [panel](HWND a, HWND b) {
      return PlaceIn(a, panel).x < PlaceIn(b, panel).x;
    });
    rowStart = rowEnd;
  }
  return controls;
}

std::vector<HWND> ReadingTabOrder(HWND window) {
  std::vector<HWND> panels;
  std::vector<HWND> last;  // the link button, then the tab strip
  HWND tabs = nullptr;
  for (HWND child : ChildrenOf(window)) {
    ViewBase* view = ViewBase::ViewOf(child);
    if (IsPanel(child)) {
      if (IsWindowVisible(child)) panels.push_back(child);
    } else if (dynamic_cast<TabView*>(view) != nullptr) {
      tabs = child;
    } else if (TakesTab(child)) {
      last.insert(last.begin(), child);
    }
  }
  if (tabs != nullptr && TakesTab(tabs)) last.push_back(tabs);
  std::stable_sort(panels.begin(), panels.end(), [window](HWND a, HWND b) {
    const POINT pa = PlaceIn(a, window), pb = PlaceIn(b, window);
    return std::pair(pa.x, pa.y) < std::pair(pb.x, pb.y);
  });
  std::vector<HWND> order;
  for (HWND panel : panels) {
    std::vector<HWND> inside = FocusablesByRows(panel);
    order.insert(order.end(), inside.begin(), inside.end());
  }
  order.insert(order.end(), last.begin(), last.end());
  return order;
}

bool HandleKey(MainViews& views, const MSG& message, KeyModifiers held) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR &&
      message.message != WM_SYSKEYDOWN)
    return false;
  HWND window = GetAncestor(message.hwnd, GA_ROOT);
  if (window == nullptr || ViewBase::ViewOf(window) == nullptr) return false;
  // Alt+F4 closes the window wherever the focus is: a drop-down list would
  // take F4 for itself.
  if (message.message == WM_SYSKEYDOWN) {
    if (message.wParam != VK_F4 || !held.alt || held.control || held.shift) return false;
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  const bool onMain = window == views.Main().Handle();
  if (message.message == WM_KEYDOWN && !held.alt) {
    const WPARAM key = message.wParam;
    if (key == VK_ESCAPE && !held.control && !held.shift && !onMain) {
      auto* form = dynamic_cast<FormView*>(ViewBase::ViewOf(window));
      if (form != nullptr && form->Form()->UserEscape()) return true;
    }
    if (held.control && onMain && views.Tabs() != nullptr &&
        (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR)) {
      const bool previous = key == VK_PRIOR || (key == VK_TAB && held.shift);
      StepTab(*views.Tabs(), previous ? -1 : 1);
      return true;
    }
    if (key == VK_TAB && !held.control) return MoveFocus(window, held.shift);
  }
  if (message.message == WM_CHAR && message.wParam == L'\t') return true;  // moved the focus
  if (held.control || held.alt) return false;
  HWND panel = CalculatorAround(message.hwnd);
  if (panel == nullptr) return false;
  ButtonView* button = CalculatorButton(panel, message);
  if (button == nullptr) return false;
  button->PressByKey();
  return true;
}

}  // namespace kv
