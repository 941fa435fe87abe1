// Drop-down lists and list boxes: items, silent selection by the scheme,
// signalled selection by the user.
#include "widgets/ElListControl.h"

namespace kv {

// A new list clears the selection, since an old index could name a different item or none at all.
// Changed lets the view redraw.
void ElListControl::SetItems(std::string_view lines) {
  items_ = SplitLines(lines);
  selected_ = -1;
  Changed();
}

void ElListControl::RenameItems(std::string_view lines) {
  items_ = SplitLines(lines);
  // The index is kept only while it still fits: with index 5 selected and 3 new lines, 5 >= 3, so
  // the selection becomes -1.
  if (selected_ >= static_cast<int>(items_.size())) selected_ = -1;
  Changed();
}

void ElListControl::doSelect(TData& data, uint16_t) {
  int32_t index = AsIndex(data);
  // An index of 7 with 4 items, or of -3, both leave -1. No onSelect is emitted, unlike in
  // UserPick.
  selected_ = index >= 0 && index < static_cast<int32_t>(items_.size()) ? index : -1;
  Changed();
}

void ElListControl::Index(TData& data, uint16_t) { MakeInteger(data, selected_); }

void ElListControl::String(TData& data, uint16_t) {
  MakeText(data, selected_ < 0 ? std::string_view() : std::string_view(items_[selected_]));
}

// The selection is stored and Changed is called before the event, so a handler that reads
// Selected() already sees the pick.
void ElListControl::UserPick(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  selected_ = index;
  Changed();
  EmitInteger(onSelect, index);
}

std::string ElListControl::ShownItem(int room,
                                     const std::function<int(std::string_view)>& width) const {
  return selected_ < 0 ? std::string() : CutToFit(items_[selected_], room, width);
}

std::string ElListControl::ToolTipShown(bool itemCut) const {
  return itemCut && selected_ >= 0 ? items_[selected_] : toolTip;
}

}  // namespace kv
