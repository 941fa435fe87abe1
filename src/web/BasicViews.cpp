/*
 * Web views for labels, group boxes, buttons, link buttons and memos. Each constructor makes a DOM
 * node of its kind under parentNode, applies the settings fixed at creation, then calls Attach.
 * Draw sends the model's current caption or text through DrawText, which writes to the node only
 * when the text differs from the one drawn last, so a redraw with nothing changed touches no node.
 */
#include "web/BasicViews.h"

namespace kv {

namespace {
// Gives `node` the text when it differs from what it was given before.
void DrawText(int node, const std::string& text, Drawn<std::string>& drawn) {
  if (drawn.Update(text)) dom::SetText(node, text);
}
}  // namespace

LabelView::LabelView(ElLabel* model, int parentNode)
    : ViewBase(model, dom::Kind::Label, parentNode, "ElLabel"), label_(model) {
  dom::SetAlignment(Node(), model->Alignment);
  // Without AutoSize the label keeps its stored size, so text that does not fit is cut.
  if (!model->AutoSize) dom::CutToFit(Node());  // as ShownCaption cuts
  Attach();
}

void LabelView::SetTextCut(bool cut) {
  // The tooltip is applied again only when the cut state flips; an unchanged state returns here.
  if (cut_ == cut) return;
  cut_ = cut;
  ApplyToolTip();
}

void LabelView::Draw() {
  if (label_->Transparent) dom::ClearBackground(Node());
  DrawText(Node(), label_->Caption(), caption_);
}

GroupBoxView::GroupBoxView(ElGroupBox* model, int parentNode)
    : ViewBase(model, dom::Kind::GroupBox, parentNode, "ElGroupBox"), box_(model) {
  Attach();
}

void GroupBoxView::Draw() { DrawText(Node(), box_->Caption, caption_); }

ButtonView::ButtonView(ElButton* model, int parentNode)
    : ViewBase(model, dom::Kind::Button, parentNode, "ElButton"), button_(model) {
  Attach();
}

void ButtonView::Draw() { DrawText(Node(), button_->Caption(), caption_); }

LinkButtonView::LinkButtonView(ElLinkButton* model, int parentNode)
    : ViewBase(model, dom::Kind::LinkButton, parentNode, "ElLinkButton"), link_(model) {
  Attach();
}

void LinkButtonView::Draw() {
  dom::SetBackground(Node(), link_->FaceColor);
  DrawText(Node(), link_->Caption, caption_);
}

MemoView::MemoView(ElMemo* model, int parentNode)
    : ViewBase(model, dom::Kind::Memo, parentNode, "ElMemo"), memo_(model) {
  dom::SetMemoMode(Node(), model->WordWrap, model->VerticalScrollBar);
  Attach();
}

void MemoView::Draw() { DrawText(Node(), memo_->Text(), text_); }

}  // namespace kv
