// The platform's defaults on Windows: GetModuleFileNameW, GetTempPathW, the
// wide command line, MessageBoxW and ShellExecuteW.
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "Cp1251.h"
#include "Platform.h"
#include "Win32Text.h"

namespace kv {

namespace {

// A system directory as the core writes it: UTF-8, "/" between names, a
// trailing "/".
std::string CoreDir(std::wstring_view dir) {
  std::string text = Utf8FromWide(dir);
  std::replace(text.begin(), text.end(), '\\', '/');
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::string Platform::ExecutableDir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {  // grows until the whole name fits (long paths)
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "./";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return "./";
    path.resize(path.size() * 2);
  }
  return CoreDir(std::wstring_view(path).substr(0, path.find_last_of(L"\\/") + 1));
}

std::string Platform::TempDir() {
  wchar_t path[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return "./";
  return CoreDir(std::wstring_view(path, length));
}

std::vector<std::string> ProcessArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

void WindowsPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  MessageBoxW(nullptr, WideFromUtf8(Cp1251ToUtf8(text)).c_str(),
              WideFromUtf8(Cp1251ToUtf8(caption)).c_str(), MB_OK);
}

void WindowsPlatform::OpenUrl(std::string_view address) {
  ShellExecuteW(nullptr, L"open", WideFromUtf8(Cp1251ToUtf8(address)).c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}

}  // namespace kv
#endif
