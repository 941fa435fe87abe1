// Квалон's native Windows front end: the process entry.
#include <windows.h>

#include <string>
#include <vector>

#include "win32/FrontEnd.h"
#include "win32/Win32Platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Argument 1 from the wide command line, as UTF-8.
  const std::vector<std::string> arguments = kv::ProcessArguments(0, nullptr);
  const std::string argument1 = arguments.empty() ? std::string() : arguments[0];
  if (const char* answer = kv::CommandLineAnswer(argument1)) {
    kv::TellAnswer(answer);
    return 0;
  }
  kv::PrepareWin32();
  kv::Win32Platform platform;
  kv::Win32FrontEnd frontEnd(platform);
  return kv::RunWindowProgram(argument1, platform, frontEnd);
}
