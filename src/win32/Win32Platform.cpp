#include "win32/Win32Platform.h"

#include <atomic>

#include "win32/Look.h"
#include "settings/SettingsStore.h"

namespace kv {

namespace {
constexpr wchar_t kWakerClass[] = L"KvalonSettingsWaker";
constexpr UINT kDeliverReports = WM_APP + 1;
std::atomic<HWND> waker{nullptr};

LRESULT CALLBACK WakerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliverReports) {
    DeliverSettingsReports();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Runs on the settings writer's thread: the report is told on the GUI thread.
void WakeGuiThread() {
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
  SetSettingsReportWaker(WakeGuiThread);
}

Win32Platform::~Win32Platform() {
  SetSettingsReportWaker(nullptr);
  if (HWND window = waker.exchange(nullptr)) DestroyWindow(window);
}

void Win32Platform::ShowMessage(std::string_view text, std::string_view caption) {
  HWND owner = owner_ != nullptr && IsWindow(owner_) ? owner_ : nullptr;
  MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK);
}

}  // namespace kv
