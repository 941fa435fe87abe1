// The page's front end of the window program: what the shell's
// RunningProgram asks of it. The page has no message loop of its own: the
// program starts, and then the browser calls the views (UserInput.cpp)
// until the page is closed; every change is saved as it happens.
#pragma once

#include <memory>

#include "shell/Program.h"
#include "web/ViewBuilder.h"

namespace kv {

class WebFrontEnd : public FrontEnd {
 public:
  void MakeViews(MainWindowScheme& scheme) override;
  void Focus() override;
  bool RunLoop() override { return false; }  // the browser's
  void DropViews() override;

  WindowViews* Views() const { return views_.get(); }

 private:
  std::unique_ptr<WindowViews> views_;
};

}  // namespace kv
