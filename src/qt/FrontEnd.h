// The Qt front end of the window program: what the shell's RunningProgram
// asks of it (make the views, run the loop, drop the views).
#pragma once

#include <memory>

#include "shell/Program.h"  // CommandLineAnswer, FrontEnd, RunWindowProgram

namespace kv {

class EndSignals;
class FormView;
class MainWindowScheme;
class QtPlatform;

// Sets the look every window shares: the "Windows" style. Call before the
// QApplication is created.
void PrepareQtLook();

class QtFrontEnd : public FrontEnd {
 public:
  // Message boxes take the windows' font. From here on, SIGTERM, SIGHUP
  // and SIGINT end the message loop and any box's. The QApplication must
  // exist.
  explicit QtFrontEnd(QtPlatform& platform);
  ~QtFrontEnd() override;

  // The views of every element, the tool-tips, the owner of the boxes.
  void MakeViews(MainWindowScheme& scheme) override;
  void Focus() override;
  // QApplication::exec until the main window closes or SIGTERM, SIGHUP or
  // SIGINT arrives.
  bool RunLoop() override;
  void DropViews() override;

  FormView& MainView() const { return *main_; }

 private:
  QtPlatform& platform_;
  std::unique_ptr<EndSignals> endSignals_;
  std::unique_ptr<FormView> main_;
};

}  // namespace kv
