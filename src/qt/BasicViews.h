// The views of the plain controls: label, group box (the frame of a panel),
// push button and multi-line text field.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qt/ViewBase.h"
#include "widgets/Drawn.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

// A caption too wide for a label of fixed width is drawn cut as the model
// cuts it, and is whole in the tip and for a screen reader.
class LabelView : public QLabel, public ViewBase {
 public:
  LabelView(ElLabel* model, QWidget* parent);
  void ModelChanged() override;
  // True when the caption is wider than the label.
  bool CaptionCut() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  std::string ToolTipText() const override { return label_->ToolTipShown(CaptionCut()); }

 private:
  void ApplyBounds(const Bounds& bounds) override;
  // The caption as the model shows it in the label's room.
  QString ShownCaption() const;
  ElLabel* label_;
};

class GroupBoxView : public QGroupBox, public ViewBase {
 public:
  GroupBoxView(ElGroupBox* model, QWidget* parent);
  void ModelChanged() override;

 private:
  ElGroupBox* box_;
};

class ButtonView : public QPushButton, public ViewBase {
 public:
  ButtonView(ElButton* model, QWidget* parent);
  void ModelChanged() override;

 private:
  ElButton* button_;
};

class MemoView : public QPlainTextEdit, public ViewBase {
 public:
  MemoView(ElMemo* model, QWidget* parent);
  void ModelChanged() override;

 private:
  ElMemo* memo_;
  Drawn<std::string> text_;
};

}  // namespace kv
