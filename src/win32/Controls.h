// The views of the controls inside a window: label, group box (the frame
// of a panel), push button, flat link button, edit field, multi-line text
// field, drop-down list, list box and tab strip. Each makes its native
// control, draws the model on it and forwards the user's input to the
// model's "User" entry points; none holds state of its own beyond what the
// control shows.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ViewBase.h"
#include "widgets/ElButton.h"
#include "widgets/ElEdit.h"
#include "widgets/ElGroupBox.h"
#include "widgets/ElLabel.h"
#include "widgets/ElLinkButton.h"
#include "widgets/ElListControl.h"
#include "widgets/ElMemo.h"
#include "widgets/ElTabControl.h"

namespace kv {

// "Static". An auto-sized label is as wide as its caption.
class LabelView : public ViewBase {
 public:
  LabelView(ElLabel* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ApplyBounds(const Bounds& bounds) override;
  ElLabel* label_;
};

// "Button" with BS_GROUPBOX, holding the panel's controls. It fills its
// inside with its colour and hands its children's notifications on.
class GroupBoxView : public ViewBase {
 public:
  GroupBoxView(ElGroupBox* model, HWND parent);
  void ModelChanged() override;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  ElGroupBox* box_;
};

// "Button": a click signals through the model; its caption is drawn in
// the model's font and colour, also under a visual style.
class ButtonView : public ViewBase {
 public:
  ButtonView(ElButton* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Clicks the button through the model and shows it pressed for a moment,
  // as a key of a real calculator is.
  void PressByKey();

 private:
  void Draw(const NMCUSTOMDRAW& draw) const;
  ElButton* button_;
};

// An owner-drawn "Button": the face colour inside a one-pixel border of
// the background colour, raised edges under the pointer, sunken ones while
// pressed, the caption centred; a hand cursor.
class LinkButtonView : public ViewBase {
 public:
  LinkButtonView(ElLinkButton* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Draw(const DRAWITEMSTRUCT& item) const;

  ElLinkButton* button_;
  bool hovered_ = false;
};

// "Edit": shows the model's text and caret and hands every edit and paste
// the user makes to the model, which may put the previous text back
// (number mode). The keypad's decimal key types the point. A double click,
// Copy and the tip take what the model says; a text wider than the field
// shows an ellipsis where it is cut and is whole in the tip.
class EditView : public ViewBase {
 public:
  EditView(ElEdit* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ElEdit* Edit() const { return edit_; }
  // The user pastes `text` over the selection or at the caret.
  void UserPaste(const std::wstring& text);
  // True when the text is wider than the room the field has for it.
  bool TextCut() const;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  std::string ToolTipText() const override;
  void UserEdited();
  void UserCopy();
  // Covers each end where the text runs on out of sight with an ellipsis.
  void DrawCutMarks();

  ElEdit* edit_;
  bool keypadDecimal_ = false;  // the next character comes from the keypad's decimal key
};

// A multi-line read-only "Edit" for the help and licence texts.
class MemoView : public ViewBase {
 public:
  MemoView(ElMemo* model, HWND parent);
  void ModelChanged() override;

 private:
  ElMemo* memo_;
  std::string text_;
  bool textSet_ = false;
};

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

// "SysTabControl32": the panels lie above it, so it has no pages.
class TabView : public ViewBase {
 public:
  TabView(ElTabControl* model, HWND parent);
  void ModelChanged() override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  ElTabControl* Tabs() const { return tabs_; }
  // Selects tab `index` as a click on it does.
  void UserSelect(int index);

  // Called after the user selected a tab (the front panel's value field
  // takes the focus).
  std::function<void()> afterUserSelect;

 private:
  ElTabControl* tabs_;
  std::vector<std::string> captions_;
};

}  // namespace kv
