// The program under Qt, after the QApplication exists: the "/ih" box, or
// the main scheme with its views, the message loop, close and destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/Program.h"  // CommandLineAnswer

namespace kv {

class FormView;
class MainWindowScheme;
class QtPlatform;

// Sets the look every window shares: the "Windows" style. Call before the
// QApplication is created.
void PrepareQtLook();

// The program between its start and its end: the main scheme built into
// the global, the views made, the main window started (screens restored,
// window shown, focus in the pressure value field). The destructor closes
// the main window if the user has not, frees the views, then the scheme.
class RunningProgram {
 public:
  explicit RunningProgram(QtPlatform& platform);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  MainWindowScheme& Scheme() const { return *scheme_; }
  FormView& MainView() const { return *main_; }

 private:
  QtPlatform& platform_;
  MainWindowScheme* scheme_;
  std::unique_ptr<FormView> main_;
};

// Runs the program with `argument1` (argument 1 of the command line as the
// process received it, "" when absent) on `platform`, which it installs for
// the run. Returns the exit code, always 0.
int RunFrontEnd(const std::string& argument1, QtPlatform& platform);

}  // namespace kv
