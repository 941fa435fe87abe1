// The program on Windows: the "/ih" box, or the main scheme with its views,
// the message loop, close and destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win32/ViewBuilder.h"

namespace kv {

class MainWindowScheme;
class Win32Platform;

// The library's start: COM for this thread, the common controls of every
// class, and the resolution the views draw for. Call once before any window is made.
void PrepareWin32();

// The program between its start and its end: the main scheme built into
// the global, the views made, the main window started (screens restored,
// window shown, focus in the pressure value field). The destructor closes
// the main window if the user has not, frees the views, then the scheme.
class RunningProgram {
 public:
  explicit RunningProgram(Win32Platform& platform);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  MainWindowScheme& Scheme() const { return *scheme_; }
  MainViews& Views() const { return *views_; }

 private:
  Win32Platform& platform_;
  MainWindowScheme* scheme_;
  std::unique_ptr<MainViews> views_;
};

// Takes one message (waiting for it when `wait`), offers a key message to
// the keyboard (Keyboard.h) and sends the rest to its window. False when
// there was none to take (not waiting) or it was WM_QUIT.
bool PumpMessage(MainViews& views, bool wait);

// Runs the program with `argument1` (argument 1 of the command line, ""
// when absent) on `platform`, which it installs for the run. Returns the
// exit code, always 0.
int RunFrontEnd(const std::string& argument1, Win32Platform& platform);

// Prints the answer to "--help" or "--version" where the user can read it:
// the standard output if the program has one (redirected, or the console
// it was started from), otherwise a message box.
void TellAnswer(std::string_view utf8);

}  // namespace kv
