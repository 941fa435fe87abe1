#include "web/EditView.h"

#include "runtime/Cp1251.h"

namespace kv {

EditView::EditView(ElEdit* model, int parentNode)
    : ViewBase(model, dom::Kind::Edit, parentNode, "ElEdit"), edit_(model) {
  dom::SetFieldMode(Node(), model->ReadOnly, model->NumberMode, model->MarksCut(true));
  dom::SetAlignment(Node(), model->Alignment);
  Attach();
}

void EditView::Draw() {
  // The caret follows the model only with a new text: between edits it is
  // where the user moved it. A read-only field shows its text from the
  // start, so a number too long for it loses its last digits, not its first.
  if (!text_.Update(edit_->Text())) return;
  dom::SetFieldText(Node(), text_.Value(), edit_->ReadOnly ? 0 : edit_->Caret());
}

void EditView::UserEdit(std::string_view utf8, int caret) {
  // The model takes the text as typed and the field shows its text again;
  // a character it keeps is one UTF-16 unit of the page, so the caret
  // carries over unchanged.
  edit_->UserEditUtf8(utf8, caret);
  text_.Forget();
  ModelChanged();
}

void EditView::UserPaste(std::string_view utf8, int start, int length) {
  if (edit_->ReadOnly) return;
  edit_->UserPasteUtf8(utf8, start, length);
  text_.Forget();
  ModelChanged();
}

std::string EditView::CopiedText(int start, int length) const {
  return Cp1251ToUtf8(edit_->CopiedText(start, length));
}

void EditView::SetTextCut(bool cut) {
  if (cut_ == cut) return;
  cut_ = cut;
  ApplyToolTip();
}

}  // namespace kv
