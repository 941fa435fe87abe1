/*
 * Both list views share Draw and UserPick from ListView; the combo and list box constructors add
 * their own setup and then Attach.
 */
#include "web/ListViews.h"

namespace kv {

ListView::ListView(ElListControl* model, dom::Kind kind, int parentNode, const char* modelClass)
    : ViewBase(model, kind, parentNode, modelClass), list_(model) {}

void ListView::Draw() { drawn_.Draw(Node(), list_->Items(), list_->Selected()); }

void ListView::UserPick(int index) {
  list_->UserPick(index);
  drawn_.Forget();  // the page shows the pick; the model may have refused it
  ModelChanged();
}

ComboView::ComboView(ElComboBox* model, int parentNode)
    : ListView(model, dom::Kind::ComboBox, parentNode, "ElComboBox"), combo_(model) {
  // Asked once: the page then measures the chosen item and reports through SetTextCut, which
  // refreshes the tip only when the cut changes.
  dom::CutToFit(Node());
  Attach();
}

void ComboView::SetTextCut(bool cut) {
  if (cut_ == cut) return;
  cut_ = cut;
  ApplyToolTip();
}

ListBoxView::ListBoxView(ElListBox* model, int parentNode)
    : ListView(model, dom::Kind::ListBox, parentNode, "ElListBox") {
  Attach();
}

}  // namespace kv
