// The view of an edit field: a QLineEdit that shows the model's text and
// caret and hands every edit the user makes to the model, which may put
// the previous text back (number mode). A paste, by key, context menu or
// middle button, goes to the model as a paste; the keypad's decimal key
// types the point whatever the keyboard layout.
#pragma once

#include <QLineEdit>

#include "qt/ViewBase.h"
#include "widgets/ElEdit.h"

namespace kv {

class EditView : public QLineEdit, public ViewBase {
 public:
  EditView(ElEdit* model, QWidget* parent);
  void ModelChanged() override;

  // The user pastes `text` (a clipboard's) over the selection or at the caret.
  void UserPaste(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UserEdited(const QString& text);

  ElEdit* edit_;
};

}  // namespace kv
