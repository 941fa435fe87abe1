// The views of the drop-down list and the list box.
#pragma once

#include <string>
#include <vector>

#include "win32/ViewBase.h"
#include "widgets/ElListControl.h"

namespace kv {

// "ComboBox" as a drop-down list without typing; a user's pick, also of
// the item already selected, goes to the model.
class ComboView : public ViewBase {
 public:
  ComboView(ElComboBox* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ApplyBounds(const Bounds& bounds) override;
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
