// The small windowed controls: tab strip, link button, menu bar, group box,
// label, memo, push button.
#include "widgets/ElSimpleControls.h"

namespace kv {

void ElTabControl::SetTabs(std::string_view lines) {
  tabs_ = SplitLines(lines);
  Changed();
}

void ElTabControl::UserSelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  selected_ = index;
  Changed();
  EmitInteger(onTabChange, index);
}

void ElLinkButton::UserClick() { EmitNull(onClick); }

void ElMenuBar::SetItems(std::string_view lines) {
  items_ = SplitLines(lines);
  Changed();
}

void ElMenuBar::UserChoose(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  EmitInteger(onMenuClick, index);
}

void ElGroupBox::SetCaption(std::string_view caption) {
  Caption = caption;
  Changed();
}

void ElLabel::SetCaption(std::string_view caption) {
  caption_ = caption;
  Changed();
}

void ElLabel::doText(TData& data, uint16_t) { SetCaption(AsText(data)); }

void ElLabel::Text(TData& data, uint16_t) { MakeText(data, caption_); }

std::string ElLabel::ShownCaption(int room,
                                  const std::function<int(std::string_view)>& width) const {
  return AutoSize ? caption_ : CutToFit(caption_, room, width);
}

std::string ElLabel::ToolTipShown(bool captionCut) const { return captionCut ? caption_ : toolTip; }

void ElMemo::SetText(std::string_view text) {
  text_ = text;
  Changed();
}

void ElButton::SetCaption(std::string_view caption) {
  caption_ = caption;
  Changed();
}

void ElButton::UserClick() { EmitCopy(onClick, Data); }

}  // namespace kv
