// The views of the plain controls: label, group box (the frame of a panel),
// push button and multi-line text field.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qt/ViewBase.h"
#include "widgets/ElSimpleControls.h"

namespace kv {

class LabelView : public QLabel, public ViewBase {
 public:
  LabelView(ElLabel* model, QWidget* parent);
  void ModelChanged() override;

 private:
  void ApplyBounds(const Bounds& bounds) override;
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
  std::string text_;
  bool textSet_ = false;
};

}  // namespace kv
