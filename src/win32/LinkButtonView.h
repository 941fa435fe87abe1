// The view of the flat link button.
#pragma once

#include "win32/ViewBase.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// An owner-drawn "Button": the face colour inside a one-pixel border of
// the background colour, raised edges under the pointer, sunken ones while
// pressed, the caption centred; a hand cursor.
class LinkButtonView : public ViewBase {
 public:
  LinkButtonView(ElLinkButton* model, HWND parent);
  void ModelChanged() override;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Draw(const DRAWITEMSTRUCT& item) const;

  ElLinkButton* button_;
  bool hovered_ = false;
};

}  // namespace kv
