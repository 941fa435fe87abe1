// The views of the simple controls inside a window: label, group box (the
// frame of a panel), push button and multi-line text field. Each makes its
// native control, draws the model on it and forwards the user's input to
// the model's "User" entry points.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "win32/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// "Static". An auto-sized label is as wide as its caption; any other shows
// its caption cut as the model cuts it, whole in the tip.
class LabelView : public ViewBase {
 public:
  LabelView(ElLabel* model, HWND parent);
  void ModelChanged() override;
  // True when the caption is wider than the label.
  bool CaptionCut() const;

 private:
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ApplyBounds(const Bounds& bounds) override;
  std::string ToolTipText() const override { return label_->ToolTipShown(CaptionCut()); }
  // The caption as the model shows it in the label's room.
  std::wstring ShownCaption() const;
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

  // Clicks the button through the model and shows it pressed for a moment,
  // as a key of a real calculator is.
  void PressByKey();

 private:
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Draw(const NMCUSTOMDRAW& draw) const;
  ElButton* button_;
};

// A multi-line read-only "Edit" for the help and licence texts.
class MemoView : public ViewBase {
 public:
  MemoView(ElMemo* model, HWND parent);
  void ModelChanged() override;

 private:
  ElMemo* memo_;
  Drawn<std::string> text_;
};

}  // namespace kv
