// The view of an edit field: a QLineEdit that shows the model's text and
// caret and hands every edit the user makes to the model, which may put
// the previous text back (number mode). A paste, by key, context menu or
// middle button, goes to the model as a paste; the keypad's decimal key
// types the point whatever the keyboard layout. A double click, Copy and
// the tip take what the model says; a text wider than the field shows an
// ellipsis where it is cut when the model marks it, and is whole in the tip.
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
  // The user copies: the model's text for the selection goes to the clipboard.
  void UserCopy();
  // True when the text is wider than the room the field has for it.
  bool TextCut() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  std::string ToolTipText() const override;

 private:
  void UserEdited(const QString& text);
  // Where the text is drawn inside the frame.
  QRect TextRoom() const;

  ElEdit* edit_;
};

}  // namespace kv
