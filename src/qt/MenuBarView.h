// The view of the owner-drawn menu bar: a QMenuBar whose top-level items
// (actions without menus) are painted by MenuBarStyle in the flat look of
// the main window: button face at rest, a gradient inside a one-pixel frame
// under the pointer (top to bottom) or pressed (bottom to top), and a
// highlighted caption drawn over a pale shadow.
#pragma once

#include <QMenuBar>
#include <QProxyStyle>

#include <string>
#include <vector>

#include "qt/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class MenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  // The colours of the look, public for the tests.
  static QColor RestFace();
  static QColor GradientLight();  // the system inactive-caption-text colour
  static QColor GradientDark();   // 0xF0CAA6
  static QColor Frame();          // 0xF0CAA6 less 150 in each channel
  static QColor TextShadow();     // 0xF0CAA6 lightened 90 % towards white
};

class MenuBarView : public QMenuBar, public ViewBase {
 public:
  MenuBarView(ElMenuBar* model, QWidget* parent);
  void ModelChanged() override;

 private:
  // The window's layout places the bar; the model gives no bounds for it.
  void ApplyBounds(const Bounds&) override {}

  ElMenuBar* menu_;
  Drawn<std::vector<std::string>> items_{{}};  // a new bar has none
  MenuBarStyle* style_;
};

}  // namespace kv
