// The views of the drop-down list and the list box.
#pragma once

#include <string>
#include <vector>

#include "win32/ViewBase.h"
#include "widgets/ElListControl.h"

namespace kv {

// "ComboBox" as a drop-down list without typing; a user's pick, also of
// the item already selected, goes to the model. The closed box shows the
// chosen item cut as the model cuts it, whole in the tip; the list that
// drops down shows every item whole.
class ComboView : public ViewBase {
 public:
  ComboView(ElComboBox* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // The chosen item as the closed box shows it, and whether it is cut.
  std::wstring ShownItem() const;
  bool ItemCut() const;

 private:
  void ApplyBounds(const Bounds& bounds) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  std::string ToolTipText() const override { return list_->ToolTipShown(ItemCut()); }
  // Where the closed box draws the chosen item.
  RECT ItemRoom() const;
  // Draws a cut item over the one the control drew.
  void DrawCutItem();
  void RedrawCutItem();
  ElComboBox* list_;
  std::vector<std::string> items_;
};

// "ListBox" with single selection.
class ListBoxView : public ViewBase {
 public:
  ListBoxView(ElListBox* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  ElListBox* list_;
  std::vector<std::string> items_;
};

}  // namespace kv
