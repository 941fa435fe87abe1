// The views of the two list controls: a drop-down list without typing
// (QComboBox) and a list box (QListWidget). Both show the model's items and
// selection and hand the user's pick to the model.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

#include "qt/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElListControl.h"

namespace kv {

// The items as the widgets take them.
QStringList ToQtList(const std::vector<std::string>& items);

// What both share: the model's items drawn on the widget, and the user's
// pick given to the model. `QtList` is the Qt list the view is.
template <class QtList>
class ListView : public QtList, public ViewBase {
 protected:
  ListView(ElListControl* model, QWidget* parent)
      : QtList(parent), ViewBase(model, this), list_(model) {}
  // Gives the widget the model's items when they changed; true then.
  bool DrawItems() {
    if (!items_.Update(list_->Items())) return false;
    this->clear();
    this->addItems(ToQtList(list_->Items()));
    return true;
  }
  // The user picked item `index`: the model takes it, and the view draws
  // what the model holds then. A change the view makes is not the user's.
  void UserPick(int index) {
    if (drawing_) return;
    list_->UserPick(index);
    ModelChanged();
  }

  ElListControl* list_;
  bool drawing_ = false;

 private:
  Drawn<std::vector<std::string>> items_{{}};  // a new list has none
};

// The closed box shows the chosen item cut as the model cuts it, whole in
// the tip; the list that drops down shows every item whole.
class ComboView : public ListView<QComboBox> {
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
};

class ListBoxView : public ListView<QListWidget> {
 public:
  ListBoxView(ElListBox* model, QWidget* parent);
  void ModelChanged() override;
};

}  // namespace kv
