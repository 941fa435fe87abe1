// ElComboBox and ElListBox share this: items one per line, not sorted, at
// most one selected; `doSelect` selects silently, a user's pick signals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

class ElListControl : public ElControl {
 public:
  explicit ElListControl(ElControl* parent) : ElControl(parent) {}

  // Items from a text, one per line (CR LF, CR or LF); the selection is
  // cleared.
  void SetItems(std::string_view lines);
  const std::vector<std::string>& Items() const { return items_; }
  // The same items under other names (another language): the selection
  // stays where it was.
  void RenameItems(std::string_view lines);
  int Selected() const { return selected_; }  // -1: none

  // Action: selects item AsIndex(value) without signalling; an index out of
  // range leaves no item selected.
  void doSelect(TData& data, uint16_t index);
  // Value: the selected index as Integer (-1 when none).
  void Index(TData& data, uint16_t index);
  // Value: the selected line as String (empty when none).
  void String(TData& data, uint16_t index);

  // The user picked item `index`: it is selected and onSelect signals the
  // Integer index. An index out of range does nothing.
  void UserPick(int index);

  // What the closed box of a drop-down list shows in `room` pixels: the
  // selected item cut to fit (CutToFit); empty with none selected. The
  // list that drops down shows every item whole.
  std::string ShownItem(int room, const std::function<int(std::string_view)>& width) const;
  // The tip: when the selected item is cut in the closed box (`itemCut`),
  // the whole item; otherwise the control's own tip.
  std::string ToolTipShown(bool itemCut) const;

  Link onSelect;  // event: Integer

 private:
  std::vector<std::string> items_;
  int selected_ = -1;
};

// A drop-down list without typing.
class ElComboBox : public ElListControl {
 public:
  explicit ElComboBox(ElControl* parent) : ElListControl(parent) {}
};

// A list box with single selection.
class ElListBox : public ElListControl {
 public:
  explicit ElListBox(ElControl* parent) : ElListControl(parent) {}
};

}  // namespace kv
