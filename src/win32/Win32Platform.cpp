/*
 * Gives the Windows platform a hidden message-only window, the waker, through which the settings
 * writer's thread reaches the GUI thread. WakeGuiThread only posts kDeliverReports, and the waker
 * then runs DeliverSettingsReports on the GUI thread. A failed save posts kShowNotice with a heap
 * string that the waker owns from then on and shows as a notice over the owner window; a later
 * success posts kWithdrawNotice, which closes it. Messages posted to the one waker are taken in
 * order, so the withdrawal follows the notice it answers. The waker handle is atomic because the
 * writer's thread reads it.
 */
#include "win32/Win32Platform.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "win32/Look.h"
#include "settings/SettingsStore.h"

namespace kv {

namespace {
constexpr wchar_t kWakerClass[] = L"KvalonSettingsWaker";
constexpr wchar_t kNoticeClass[] = L"KvalonNotice";
constexpr UINT kDeliverReports = WM_APP + 1;
constexpr UINT kShowNotice = WM_APP + 2;  // wParam: the owner; lParam: a new std::wstring
constexpr UINT kWithdrawNotice = WM_APP + 3;
std::atomic<HWND> waker{nullptr};

LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The OK button or the close box destroys the notice, and nothing waits for an answer from it.
  if ((message == WM_COMMAND && LOWORD(wParam) == IDOK) || message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Closes the notice shown, if any.
void WithdrawNotice() {
  while (HWND shown = FindWindowExW(nullptr, nullptr, kNoticeClass, nullptr)) DestroyWindow(shown);
}

// A small window owned by `owner` with the text and an OK button, in the
// windows' font on the button face, over the middle of its owner; shown
// without being activated, so the keyboard stays where the user types. It
// takes the place of the one shown before: there is one at a time.
void ShowNotice(HWND owner, const std::wstring& text) {
  WithdrawNotice();
  // The class is registered once, on the first notice; the atom is kept only so that the lambda
  // runs that one time.
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = NoticeProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kNoticeClass;
    return RegisterClassExW(&windowClass);
  }();
  (void)atom;
  HFONT font = FontFor(Font{});
  // DT_CALCRECT with DT_WORDBREAK wraps the text within 360 scaled pixels and sets bottom to its
  // height, for example 39 for three lines of 13 pixels.
  RECT textBox{0, 0, Scaled(360), 0};
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  DrawTextW(screen, text.c_str(), -1, &textBox, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  const int margin = Scaled(12), buttonWidth = Scaled(75), buttonHeight = Scaled(23);
  // With margin 12, button 75 and a text 300 wide: width 300 + 24 = 324; with the text 39 high:
  // height 39 + 36 + 23 = 98.
  const int width = std::max<int>(textBox.right, buttonWidth) + 2 * margin;
  const int height = textBox.bottom + 3 * margin + buttonHeight;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT outer{0, 0, width, height};
  // AdjustWindowRectEx turns the wanted client size into the outer size with caption and borders,
  // so the client area holds the layout exactly.
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  RECT ownerBox{};
  GetWindowRect(owner, &ownerBox);
  const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Centred on the owner: an owner from 100 to 700 and a notice 340 wide give left (100 + 700 -
  // 340) / 2 = 230.
  HWND notice = CreateWindowExW(
      0, kNoticeClass, ToWide(NoticeCaption()).c_str(), style,
      (ownerBox.left + ownerBox.right - outerWidth) / 2, (ownerBox.top + ownerBox.bottom - outerHeight) / 2,
      outerWidth, outerHeight, owner, nullptr, instance, nullptr);
  if (notice == nullptr) return;
  HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                               margin, margin, textBox.right, textBox.bottom, notice, nullptr,
                               instance, nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                (width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth,
                                buttonHeight, notice, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
  for (HWND control : {label, button})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ShowWindow(notice, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK WakerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliverReports) {
    DeliverSettingsReports();
    return 0;
  }
  if (message == kShowNotice) {
    // The unique_ptr takes back the string that SettingsNotSaved let go of, so it is freed even
    // when the owner no longer exists.
    std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(lParam));
    HWND owner = reinterpret_cast<HWND>(wParam);
    if (IsWindow(owner)) ShowNotice(owner, *text);
    return 0;
  }
  if (message == kWithdrawNotice) {
    WithdrawNotice();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Runs on the settings writer's thread: the report is told on the GUI thread.
void WakeGuiThread() {
  // The handle is nullptr before the platform is made and after it is destroyed; then nothing is
  // posted.
  if (HWND window = waker.load()) PostMessageW(window, kDeliverReports, 0, 0);
}

HWND MakeWaker() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WakerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWakerClass;
    return RegisterClassExW(&windowClass);
  }();
  (void)atom;
  return CreateWindowExW(0, kWakerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}
}  // namespace

Win32Platform::Win32Platform() {
  waker.store(MakeWaker());
  // The waker is stored before the writer is given WakeGuiThread, so a wake-up has a window to
  // post to.
  SetSettingsReportWaker(WakeGuiThread);
}

Win32Platform::~Win32Platform() {
  // The writer stops being handed WakeGuiThread first; exchange then clears the handle, so later
  // loads on the writer's thread see nullptr.
  SetSettingsReportWaker(nullptr);
  if (HWND window = waker.exchange(nullptr)) DestroyWindow(window);
}

void Win32Platform::SettingsNotSaved(std::string_view text) {
  HWND window = waker.load();
  // Without a live owner window or a waker, the base class's message box is used instead.
  if (owner_ == nullptr || !IsWindow(owner_) || window == nullptr) {  // a box that waits
    Platform::SettingsNotSaved(text);
    return;
  }
  auto message = std::make_unique<std::wstring>(ToWide(text));
  // If the post fails, message still owns the string and frees it; on success the waker frees it.
  if (PostMessageW(window, kShowNotice, reinterpret_cast<WPARAM>(owner_),
                   reinterpret_cast<LPARAM>(message.get())))
    message.release();  // the waker's now
}

void Win32Platform::SettingsSavedAgain() {
  if (HWND window = waker.load()) PostMessageW(window, kWithdrawNotice, 0, 0);  // after the notice
}

void Win32Platform::ShowMessage(std::string_view text, std::string_view caption) {
  // A destroyed owner is not passed on; the box then has no owner.
  HWND owner = owner_ != nullptr && IsWindow(owner_) ? owner_ : nullptr;
  MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK);
}

}  // namespace kv
