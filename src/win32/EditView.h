// The view of an edit field.
#pragma once

#include <string>

#include "win32/ViewBase.h"
#include "widgets/ElEdit.h"

namespace kv {

// "Edit": shows the model's text and caret and hands every edit and paste
// the user makes to the model, which may put the previous text back
// (number mode). The keypad's decimal key types the point. A double click,
// Copy and the tip take what the model says; a text wider than the field
// shows an ellipsis where it is cut when the model marks it, and is whole
// in the tip.
class EditView : public ViewBase {
 public:
  EditView(ElEdit* model, HWND parent);
  void ModelChanged() override;

  ElEdit* Edit() const { return edit_; }
  // The user pastes `text` over the selection or at the caret.
  void UserPaste(const std::wstring& text);
  // True when the text is wider than the room the field has for it.
  bool TextCut() const;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  std::string ToolTipText() const override;
  void UserEdited();
  void UserCopy();
  // Covers each end where the text runs on out of sight with an ellipsis,
  // when the model marks the cut.
  void DrawCutMarks();

  ElEdit* edit_;
  bool keypadDecimal_ = false;  // the next character comes from the keypad's decimal key
};

}  // namespace kv
