// The platform's defaults on Windows: GetModuleFileNameW, GetTempPathW, a
// probe file for writability, the wide command line, MessageBoxW and
// ShellExecuteW.
//
// The core imports nothing beyond kernel32 and the C runtime, so
// kvalon-cli.exe loads no more: under Wine, loading user32 and shell32
// costs as much as a whole conversion. The message box and the shell's
// "open" load their library when they are first used.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "Cp1251.h"
#include "Platform.h"
#include "Win32Text.h"

// The C runtime's own reading of the wide command line (msvcrt.dll); the
// last argument points to its start-up settings (an int, 0: the defaults).
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expandWildcards, int* startup);

namespace kv {

namespace {

// `name` of the system library `dll`, loaded on first use; nullptr when
// there is none.
template <typename Function>
Function SystemCall(const wchar_t* dll, const char* name) {
  HMODULE module = LoadLibraryW(dll);
  if (module == nullptr) return nullptr;
  auto call = reinterpret_cast<void (*)()>(GetProcAddress(module, name));
  return reinterpret_cast<Function>(call);
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string CoreDirFromWide(std::wstring_view dir) {
  std::string text = Utf8FromWide(dir);
  std::replace(text.begin(), text.end(), '\\', '/');
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

std::wstring WideFilePath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\?\\")) return wide;
  // "\\?\" passes the name to the file system as it stands: it must be
  // absolute, without "." or ".." and without doubled separators first.
  DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() > 2 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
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
  return CoreDirFromWide(std::wstring_view(path).substr(0, path.find_last_of(L"\\/") + 1));
}

std::string Platform::TempDir() {
  std::wstring path(MAX_PATH + 1, L'\0');
  for (;;) {  // a longer %TMP% says how much room it needs
    DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      return CoreDirFromWide(path);
    }
    path.resize(length + 1);
  }
}

// Tried once per directory and run, with a file that goes when it is
// closed: permissions alone do not tell (an ACL, a read-only medium, a
// folder under Program Files redirected elsewhere).
bool Platform::CanCreateFilesIn(const std::string& dir) {
  static std::mutex mutex;
  static std::map<std::string, bool> known;
  std::lock_guard lock(mutex);
  auto [at, fresh] = known.try_emplace(dir, false);
  if (fresh) {
    std::wstring probe =
        WideFilePath(dir + "kvalon-" + std::to_string(GetCurrentProcessId()) + ".probe");
    HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    at->second = handle != INVALID_HANDLE_VALUE;
    if (at->second) CloseHandle(handle);
  }
  return at->second;
}

std::vector<std::string> ProcessArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0, startup = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  if (__wgetmainargs(&count, &wide, &environment, 0, &startup) < 0 || wide == nullptr)
    return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  return arguments;  // the runtime keeps its copy
}

Language WindowsPlatform::SystemLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::Russian
                                                                   : Language::English;
}

void WindowsPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  using MessageBoxCall = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
  static const auto messageBox = SystemCall<MessageBoxCall>(L"user32.dll", "MessageBoxW");
  if (messageBox == nullptr) return;
  messageBox(nullptr, WideFromUtf8(Cp1251ToUtf8(text)).c_str(),
             WideFromUtf8(Cp1251ToUtf8(caption)).c_str(), MB_OK);
}

void WindowsPlatform::OpenUrl(std::string_view address) {
  using ShellExecuteCall =
      HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  static const auto shellExecute = SystemCall<ShellExecuteCall>(L"shell32.dll", "ShellExecuteW");
  if (shellExecute == nullptr) return;
  shellExecute(nullptr, L"open", WideFromUtf8(Cp1251ToUtf8(address)).c_str(), nullptr, nullptr,
               SW_SHOWNORMAL);
}

}  // namespace kv
#endif
