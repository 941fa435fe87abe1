/*
 * Implements the test helpers: a platform that records message boxes, window text and geometry
 * queries, and drivers that push keys, tab clicks and menu choices along the program's own paths.
 * Key presses go first to HandleKey and reach the focused control only if it declines them;
 * pending messages are then pumped so their effects land before the test checks. Accessibility
 * queries read the window's client object and release what they obtain.
 */
#include "win32/Win32TestSupport.h"

#include <commctrl.h>
#include <oleacc.h>

#include "win32/FrontEnd.h"
#include "win32/Keyboard.h"
#include "win32/Look.h"
#include "runtime/Cp1251.h"
#include "runtime/Win32Text.h"

namespace kv {

void TestPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  // Tells tests whether the main window already existed when the box would have appeared.
  const bool hadWindow = FindWindowW(L"KvalonWindow", nullptr) != nullptr;
  // Converted from CP1251 so tests can compare with UTF-8 literals.
  boxes.push_back(SeenBox{Cp1251ToUtf8(text), Cp1251ToUtf8(caption), hadWindow});
}

std::wstring W(std::string_view utf8) { return WideFromUtf8(utf8); }
std::string U(std::wstring_view wide) { return Utf8FromWide(wide); }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  // Names longer than 63 characters are cut; on failure the zeroed buffer gives an empty string.
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) { return WindowText(window); }

RECT PlaceOf(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  // Only child windows are mapped into the parent's client coordinates, so owned popups keep
  // screen coordinates; the two points are the rectangle's corners.
  if (HWND parent = GetParent(window); parent != nullptr && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

void PumpPending(MainViews& views) {
  while (PumpMessage(views, false)) {
  }
}

namespace {
void Offer(MainViews& views, UINT message, WPARAM wParam, KeyModifiers held) {
  MSG msg{};
  msg.hwnd = GetFocus();
  msg.message = message;
  msg.wParam = wParam;
  // A repeat count of one, as in a real single key press.
  msg.lParam = 1;
  if (HandleKey(views, msg, held)) return;
  SendMessageW(msg.hwnd, message, wParam, msg.lParam);
}
}  // namespace

void PressKey(MainViews& views, WPARAM key, wchar_t character, bool control, bool shift) {
  const KeyModifiers held{control, shift, false};
  Offer(views, WM_KEYDOWN, key, held);
  // WM_CHAR is offered directly rather than produced by translating the key down.
  if (character != 0) Offer(views, WM_CHAR, character, held);
  PumpPending(views);
}

void TypeText(MainViews& views, std::wstring_view text) {
  // Key 0 sends a key down with no virtual key, followed by the character.
  for (wchar_t c : text) PressKey(views, 0, c);
}

void ClickTab(HWND tabStrip, int index) {
  TabCtrl_SetCurSel(tabStrip, index);
  NMHDR header{tabStrip, 0, TCN_SELCHANGE};
  SendMessageW(GetParent(tabStrip), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

void ChooseMenuItem(HWND window, int index) {
  const UINT id = GetMenuItemID(GetMenu(window), index);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::wstring AccessibleName(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr)
    return L"<none>";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result = L"<none>";
  if (object->get_accName(self, &name) == S_OK && name != nullptr) result = name;
  // SysFreeString accepts null, so this is correct even when get_accName gave no name.
  SysFreeString(name);
  object->Release();
  return result;
}

bool AccessibleInvisible(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&object))) ||
      object == nullptr)
    return false;
  VARIANT self, state;
  VariantInit(&self);
  VariantInit(&state);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const bool invisible = object->get_accState(self, &state) == S_OK && state.vt == VT_I4 &&
                         (state.lVal & STATE_SYSTEM_INVISIBLE) != 0;
  object->Release();
  return invisible;
}

}  // namespace kv
