// The view of a one-line edit field (ElEdit): an <input> that shows the
// model's text and gives every edit, paste, copy and double click to the
// model, as the desktop front ends do.
#pragma once

#include "web/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElEdit.h"

namespace kv {

class EditView : public ViewBase {
 public:
  EditView(ElEdit* model, int parentNode);

  // The page's input: the field's new text (UTF-8) with the caret after
  // `caret` characters.
  void UserEdit(std::string_view utf8, int caret);
  void UserPaste(std::string_view utf8, int start, int length);
  // UTF-8; empty: nothing to copy.
  std::string CopiedText(int start, int length) const;
  TextSpan DoubleClickSpan(int position) const { return edit_->DoubleClickSpan(position); }
  void SetTextCut(bool cut) override;

 private:
  void Draw() override;
  std::string ToolTipText() const override { return edit_->ToolTipShown(cut_); }

  ElEdit* edit_;
  Drawn<std::string> text_;
  bool cut_ = false;
};

}  // namespace kv
