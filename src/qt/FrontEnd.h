// The program under Qt, after the QApplication exists: the "/ih" box, or
// the main scheme with its views, the message loop, close and destroy.
#pragma once

#include <string>

namespace kv {

class QtPlatform;

// Sets the look every window shares: the "Windows" style, the default font
// ("MS Sans Serif" 8 pt as mapped by Look.h). Call before the QApplication
// is created.
void PrepareQtLook();

// Runs the program with `argument1` (argument 1 of the command line as the
// process received it, "" when absent) on the installed `platform`.
// Returns the exit code, always 0.
int RunFrontEnd(const std::string& argument1, QtPlatform& platform);

}  // namespace kv
