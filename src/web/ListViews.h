// The views of the list controls: a drop-down list (<select>) and a list
// box (<select size>). A pick goes to the model, which signals it.
#pragma once

#include "web/ViewBase.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElListBox.h"

namespace kv {

class ListView : public ViewBase {
 public:
  ListView(ElListControl* model, dom::Kind kind, int parentNode, const char* modelClass);
  void UserPick(int index);

 private:
  void Draw() override;
  ElListControl* list_;
  DrawnChoice drawn_;
};

// The closed box cuts the chosen item as the model does (ShownItem); the
// whole item is its tip.
class ComboView : public ListView {
 public:
  ComboView(ElComboBox* model, int parentNode);
  void SetTextCut(bool cut) override;

 private:
  std::string ToolTipText() const override { return combo_->ToolTipShown(cut_); }
  ElComboBox* combo_;
  bool cut_ = false;
};

class ListBoxView : public ListView {
 public:
  ListBoxView(ElListBox* model, int parentNode);
};

}  // namespace kv
