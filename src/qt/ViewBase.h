// What every view shares: it draws the state that all windowed elements
// have (place, font, colours, visibility, z-order, accessible name,
// tool-tip) on its widget. A view is its Qt widget and the model's
// ControlView at once, so Qt's parent chain owns it; it must be destroyed
// before its model.
#pragma once

#include <QWidget>

#include "widgets/Drawn.h"
#include "widgets/ElControl.h"

namespace kv {

class ViewBase : public ControlView {
 public:
  // `widget` is the view itself; nothing is read from it here.
  ViewBase(ElControl* model, QWidget* widget) : model_(model), widget_(widget) {}
  ~ViewBase() override;

  ElControl* Model() const { return model_; }
  QWidget* Widget() const { return widget_; }

  // The view of `model`'s widget, or nullptr when it has none.
  static QWidget* WidgetOf(const ElControl* model);

  bool TakeFocus() override;

  // Hides the controls on `holder` whose models lie wholly under controls
  // above them (ElControl::IsCovered: the panels of the other tabs) and
  // shows the others again. What nobody can see should not take the Tab
  // key or be read out by a screen reader as if it were on the screen.
  // Runs after every raise.
  static void HideCovered(QWidget* holder);

 protected:
  // Registers with the model and draws it the first time.
  void Attach();
  // Place, font, colours, name and tip from the model; each is given to Qt
  // only when it differs from what was given before. `textRole` is the
  // palette role that takes the font colour.
  void ApplyCommon(QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole);
  // Visibility and z-order of a control inside a window: raises the widget
  // when its model is on top of its siblings.
  void ApplyPlacement();
  // Shows the widget when its model is visible, inside its parent and not
  // covered; hides it otherwise.
  void ApplyShown();
  // The model's bounds relative to the parent's client area.
  virtual void ApplyBounds(const Bounds& bounds);
  // The tip the control shows: the model's own.
  virtual std::string ToolTipText() const { return model_->toolTip; }
  // Gives the control ToolTipText() when it changed.
  void ApplyToolTip();

 private:
  ElControl* model_;
  QWidget* widget_;
  Bounds bounds_{-1, -1, -1, -1};
  Drawn<Font> font_;
  Drawn<uint32_t> color_;  // the palette's
  std::string name_;
  std::string toolTip_;
};

}  // namespace kv
