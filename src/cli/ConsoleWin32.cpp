// kvalon-cli on a Windows console: wide output, the user's language.
#include "cli/Console.h"

#include <windows.h>

#include "runtime/Win32Text.h"

namespace kv::cli {

namespace {

// The console behind `stream`, or nullptr when it is a pipe or a file.
HANDLE ConsoleOf(FILE* stream) {
  HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
    return nullptr;
  return handle;
}

}  // namespace

bool WriteToConsole(FILE* stream, std::string_view utf8) {
  HANDLE console = ConsoleOf(stream);
  if (console == nullptr) return false;
  std::fflush(stream);
  const std::wstring wide = WideFromUtf8(utf8);
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  return true;
}

bool UserInterfaceIsRussian() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN; }

}  // namespace kv::cli
