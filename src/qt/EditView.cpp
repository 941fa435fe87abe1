#include "EditView.h"

#include "Look.h"

namespace kv {

EditView::EditView(ElEdit* model, QWidget* parent)
    : QLineEdit(parent), ViewBase(model, this), edit_(model) {
  setFrame(model->border != BorderKind::None);
  connect(this, &QLineEdit::textEdited, this, &EditView::UserEdited);
  Attach();
}

void EditView::ModelChanged() {
  ApplyCommon(QPalette::Base, QPalette::Text);
  ApplyPlacement();
  setReadOnly(edit_->ReadOnly);
  switch (edit_->Alignment) {
    case TextAlignKind::Left: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case TextAlignKind::Right: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case TextAlignKind::Center: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
  }
  // The caret follows the model only with a new text: between edits it is
  // where the user moved it. A read-only field shows its text from the
  // start, as a Windows edit field does after its text is set, so a number
  // too long for it loses its last digits, not its first.
  const QString shown = ToQt(edit_->Text());
  if (text() != shown) {
    setText(shown);
    setCursorPosition(edit_->ReadOnly ? 0 : edit_->Caret());
  }
}

void EditView::UserEdited(const QString& text) {
  std::string cp1251;
  if (!FromQt(text, cp1251)) {  // a character Windows-1251 lacks: refused
    ModelChanged();
    return;
  }
  // Every character of a Windows-1251 text is one byte and one UTF-16 unit,
  // so the caret position carries over unchanged.
  edit_->UserEdit(std::move(cp1251), cursorPosition());
  ModelChanged();
}

}  // namespace kv
