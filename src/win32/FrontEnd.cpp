#include "win32/FrontEnd.h"

#include <commctrl.h>
#include <objbase.h>

#include "win32/Keyboard.h"
#include "win32/Look.h"
#include "win32/Win32Platform.h"
#include "runtime/Win32Text.h"
#include "shell/MainWindowScheme.h"
#include "shell/Program.h"
#include "widgets/ElForm.h"
#include "widgets/WindowRules.h"

namespace kv {

void PrepareWin32() {
  // The thread is a single-threaded apartment: the shell's "open" and the
  // accessible objects handed to screen readers are COM objects.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HDC screen = GetDC(nullptr);
  SetScreenDpi(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
}

Win32FrontEnd::~Win32FrontEnd() { DropViews(); }

void Win32FrontEnd::MakeViews(MainWindowScheme& scheme) {
  views_ = std::make_unique<MainViews>(scheme.mainWindow);
  platform_.SetOwner(views_->Main().Handle());
}

void Win32FrontEnd::Focus() { FocusFrontValueField(*views_->Main().Form()); }

bool Win32FrontEnd::RunLoop() {
  FormView& main = views_->Main();
  // A close request is a posted message, which the system hands out before
  // the keys typed earlier: they are taken first, so none is lost.
  main.beforeClose = [this] { TakeQueuedKeys(*views_); };
  main.afterClose = [] { PostQuitMessage(0); };
  main.atEndOfSession = [this] {
    TakeQueuedKeys(*views_);
    EndRunningProgram();  // pending writes finished (bounded), then the process ends
  };
  while (PumpMessage(*views_, true)) {
  }
  main.beforeClose = main.afterClose = main.atEndOfSession = nullptr;
  return true;
}

void Win32FrontEnd::DropViews() {
  views_.reset();  // views go before the elements they show
  platform_.SetOwner(nullptr);
}

bool PumpMessage(MainViews& views, bool wait) {
  MSG message;
  if (wait) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  } else if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) || message.message == WM_QUIT) {
    return false;
  }
  if (HandleKey(views, message, HeldModifiers())) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void TakeQueuedKeys(MainViews& views) {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (HandleKey(views, message, HeldModifiers())) continue;
    TranslateMessage(&message);  // its WM_CHAR is queued and taken next
    DispatchMessageW(&message);
  }
}

void TellAnswer(std::string_view utf8) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
    out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                      nullptr);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    MessageBoxW(nullptr, WideFromUtf8(utf8).c_str(), L"Квалон", MB_OK);
    return;
  }
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(out, &mode)) {
    const std::wstring wide = WideFromUtf8(utf8);
    WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace kv
