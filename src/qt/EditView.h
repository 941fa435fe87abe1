// The view of an edit field: a QLineEdit that shows the model's text and
// caret and hands every edit the user makes to the model, which may put
// the previous text back (number mode).
#pragma once

#include <QLineEdit>

#include "ViewBase.h"
#include "widgets/ElEdit.h"

namespace kv {

class EditView : public QLineEdit, public ViewBase {
 public:
  EditView(ElEdit* model, QWidget* parent);
  void ModelChanged() override;

 private:
  void UserEdited(const QString& text);

  ElEdit* edit_;
};

}  // namespace kv
