// The views of the two list controls: a drop-down list without typing
// (QComboBox) and a list box (QListWidget). Both show the model's items and
// selection and hand the user's pick to the model.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

#include "qt/ViewBase.h"
#include "widgets/ElListControl.h"

namespace kv {

// The closed box shows the chosen item cut as the model cuts it, whole in
// the tip; the list that drops down shows every item whole.
class ComboView : public QComboBox, public ViewBase {
 public:
  ComboView(ElComboBox* model, QWidget* parent);
  void ModelChanged() override;
  // The chosen item as the closed box shows it.
  QString ShownItem() const;
  // True when the chosen item is wider than the closed box.
  bool ItemCut() const { return ShownItem() != currentText(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  std::string ToolTipText() const override { return list_->ToolTipShown(ItemCut()); }

 private:
  ElComboBox* list_;
  std::vector<std::string> items_;
  bool drawing_ = false;
};

class ListBoxView : public QListWidget, public ViewBase {
 public:
  ListBoxView(ElListBox* model, QWidget* parent);
  void ModelChanged() override;

 private:
  ElListBox* list_;
  std::vector<std::string> items_;
  bool drawing_ = false;
};

}  // namespace kv
