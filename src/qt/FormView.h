// The view of a window: a top-level QMainWindow whose central widget is the
// client area the controls are placed on (below the menu bar, if any).
// The main window has a fixed size and no maximize box; an owned window is
// a top-level window transient for its owner (above it, minimised with it,
// without a task-bar entry of its own) that only hides when closed, so it keeps
// its place, size and scroll position. Sizes: the model gives outer sizes,
// the view sizes the client area by the nominal frame of Look.h.
#pragma once

#include <QMainWindow>

#include <functional>

#include "qt/ViewBase.h"
#include "widgets/ElForm.h"

namespace kv {

class FormView : public QMainWindow, public ViewBase {
 public:
  // `owner`: the owner's view, nullptr for the main window.
  FormView(ElForm* model, QWidget* owner);
  void ModelChanged() override;

  ElForm* Form() const { return form_; }
  // Where the window's controls go.
  QWidget* Client() const { return centralWidget(); }

  // Called once the main window has closed and the program should end.
  std::function<void()> afterClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Escape that no widget took: an owned window closes (ElForm::UserEscape).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyBounds(const Bounds& bounds) override;

  ElForm* form_;
  int activations_ = 0;
  bool activating_ = false;  // telling the model of Qt's activation
};

}  // namespace kv
