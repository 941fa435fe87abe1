// The views of the drop-down list and the list box.
#pragma once

#include <string>
#include <vector>

#include "win32/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElListControl.h"

namespace kv {

// What the drop-down list and the list box share: the model's items and
// its choice drawn on the control, and the user's pick given to the model.
class ListView : public ViewBase {
 protected:
  // The control's messages for these: the CB_* or the LB_* ones.
  struct Messages {
    UINT reset, add, getChoice, setChoice;
  };

  ListView(ElListControl* model, const Messages& messages)
      : ViewBase(model), list_(model), messages_(messages) {}
  // Gives the control the model's items when they changed; true then.
  bool DrawItems();
  // Chooses the model's item on the control, unless it is chosen there.
  void DrawChoice();
  // The user chose an item on the control: the model takes it, and the
  // view draws what the model holds then.
  void UserPick();

  ElListControl* list_;
  Drawn<std::vector<std::string>> items_{{}};  // a new list has none

 private:
  Messages messages_;
};

// "ComboBox" as a drop-down list without typing; a user's pick, also of
// the item already selected, goes to the model. The closed box shows the
// chosen item cut as the model cuts it, whole in the tip; the list that
// drops down shows every item whole.
class ComboView : public ListView {
 public:
  ComboView(ElComboBox* model, HWND parent);
  void ModelChanged() override;
  // The chosen item as the closed box shows it, and whether it is cut.
  std::wstring ShownItem() const;
  bool ItemCut() const;

 private:
  void ApplyBounds(const Bounds& bounds) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  std::string ToolTipText() const override { return list_->ToolTipShown(ItemCut()); }
  // Where the closed box draws the chosen item.
  RECT ItemRoom() const;
  // Draws a cut item over the one the control drew.
  void DrawCutItem();
  void RedrawCutItem();
};

// "ListBox" with single selection.
class ListBoxView : public ListView {
 public:
  ListBoxView(ElListBox* model, HWND parent);
  void ModelChanged() override;

 private:
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace kv
