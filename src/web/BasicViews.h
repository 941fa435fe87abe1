// The views of the small controls: label, captioned frame, push button,
// link button and multi-line field.
#pragma once

#include "web/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// A label of fixed width cuts a caption too wide for it as the model
// does; the whole caption is its tip.
class LabelView : public ViewBase {
 public:
  LabelView(ElLabel* model, int parentNode);
  void SetTextCut(bool cut) override;

 private:
  void Draw() override;
  std::string ToolTipText() const override { return label_->ToolTipShown(cut_); }
  ElLabel* label_;
  Drawn<std::string> caption_;
  bool cut_ = false;
};

// A panel's frame and caption; the panel's controls lie on it.
class GroupBoxView : public ViewBase {
 public:
  GroupBoxView(ElGroupBox* model, int parentNode);

 private:
  void Draw() override;
  ElGroupBox* box_;
  Drawn<std::string> caption_;
};

class ButtonView : public ViewBase {
 public:
  ButtonView(ElButton* model, int parentNode);
  void UserClick() { button_->UserClick(); }

 private:
  void Draw() override;
  ElButton* button_;
  Drawn<std::string> caption_;
};

// Flat, in its face colour; the page draws its edges under the pointer.
class LinkButtonView : public ViewBase {
 public:
  LinkButtonView(ElLinkButton* model, int parentNode);
  void UserClick() { link_->UserClick(); }

 private:
  void Draw() override;
  ElLinkButton* link_;
  Drawn<std::string> caption_;
};

class MemoView : public ViewBase {
 public:
  MemoView(ElMemo* model, int parentNode);

 private:
  void Draw() override;
  ElMemo* memo_;
  Drawn<std::string> text_;
};

}  // namespace kv
