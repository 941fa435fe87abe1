// What kvalon-cli asks of a Windows console (ConsoleWin32.cpp); elsewhere
// there is no such console and both answers are false.
#pragma once

#include <cstdio>
#include <string_view>

namespace kv::cli {

#ifdef _WIN32
// Writes UTF-8 `utf8` to `stream` as wide text when `stream` is a console;
// false, writing nothing, when it is a pipe or a file.
bool WriteToConsole(FILE* stream, std::string_view utf8);
// Whether the user's interface language is Russian.
bool UserInterfaceIsRussian();
#else
inline bool WriteToConsole(FILE*, std::string_view) { return false; }
inline bool UserInterfaceIsRussian() { return false; }
#endif

}  // namespace kv::cli
