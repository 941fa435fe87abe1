// The program on Windows: the views, the message loop, and the answer to
// "--help" and "--version".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/Program.h"  // CommandLineAnswer, FrontEnd, RunWindowProgram
#include "win32/ViewBuilder.h"

namespace kv {

class MainWindowScheme;
class Win32Platform;

// The library's start: COM for this thread, the common controls of every
// class, and the resolution the views draw for. Call once before any window is made.
void PrepareWin32();

// The Windows front end of the window program: what the shell's
// RunningProgram asks of it (make the views, run the loop, drop the views).
class Win32FrontEnd : public FrontEnd {
 public:
  explicit Win32FrontEnd(Win32Platform& platform) : platform_(platform) {}
  ~Win32FrontEnd() override;

  // The views of every element and the owner of the boxes.
  void MakeViews(MainWindowScheme& scheme) override;
  void Focus() override;
  // The message loop until the main window closes (WM_QUIT). When the
  // session ends, the program ends inside it (EndRunningProgram).
  bool RunLoop() override;
  void DropViews() override;

  MainViews& Views() const { return *views_; }

 private:
  Win32Platform& platform_;
  std::unique_ptr<MainViews> views_;
};

// Takes one message (waiting for it when `wait`), offers a key message to
// the keyboard (Keyboard.h) and sends the rest to its window. False when
// there was none to take (not waiting) or it was WM_QUIT.
bool PumpMessage(MainViews& views, bool wait);

// Takes every key message already queued for this thread, as PumpMessage
// takes them.
void TakeQueuedKeys(MainViews& views);

// Prints the answer to "--help" or "--version" where the user can read it:
// the standard output if the program has one (redirected, or the console
// it was started from), otherwise a message box.
void TellAnswer(std::string_view utf8);

}  // namespace kv
