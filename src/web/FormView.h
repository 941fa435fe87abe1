// The view of a window (ElForm). The main window is the page's main
// block, its caption the page's title; an owned window (help, licence) is
// a dialog over it, with a caption bar and a close button. The menu bar,
// if any, lies above the client area that holds the controls.
#pragma once

#include "web/ViewBase.h"
#include "widgets/ElForm.h"

namespace kv {

class FormView : public ViewBase {
 public:
  explicit FormView(ElForm* model);
  ~FormView() override;

  ElForm* Form() const { return form_; }
  int Client() const { return client_; }
  // The close button of an owned window, Escape in it.
  void UserClose() { form_->UserClose(); }

 private:
  void Draw() override;
  void ApplyBounds(const Bounds& bounds) override;

  ElForm* form_;
  int client_;
  std::string caption_;
  int activations_;
};

}  // namespace kv
