// The small windowed controls: tab strip, link button, menu bar, group box,
// label, memo, push button.
#include "widgets/ElSimpleControls.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "runtime/Cp1251.h"
#include "runtime/Language.h"
#include "widgets/ElComboBox.h"
#include "widgets/ElEdit.h"

namespace kv {

void ElTabControl::SetTabs(std::string_view lines) {
  tabs_ = SplitLines(lines);
  Changed();
}

// Picking the tab that is already selected returns early, so onTabChange fires only on a real
// change. The selection is stored before the event, so a handler sees the new tab.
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

// The menu bar keeps no chosen item; it only checks the range and emits the event.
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
  // An auto-sized label is as wide as its caption, so the whole caption is returned without
  // measuring. A fixed-width label is cut to `room` using `width`.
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

void ElLinkButton::SetCaption(std::string_view caption) {
  Caption = caption;
  Changed();
}

// Every click emits whatever Data holds at that moment, so changing Data changes what later clicks
// carry.
void ElButton::UserClick() { EmitCopy(onClick, Data); }

std::vector<ReadAloneName> NamesReadAlone(const ElControl* panel) {
  std::vector<ReadAloneName> names;
  // Only a group box has the panel layout these names rely on; any other control yields an empty
  // list.
  const auto* frame = dynamic_cast<const ElGroupBox*>(panel);
  if (frame == nullptr) return names;
  // Top to bottom, then left to right: the first value field and unit list.
  std::vector<ElControl*> children = panel->Children();
  // stable_sort keeps children with equal top and left in their original order, so the first of
  // them wins in the scan below.
  std::stable_sort(children.begin(), children.end(), [](ElControl* a, ElControl* b) {
    return std::pair(a->bounds.top, a->bounds.left) < std::pair(b->bounds.top, b->bounds.left);
  });
  ElEdit* valueField = nullptr;
  ElComboBox* unitList = nullptr;
  std::vector<const ElEdit*> results;
  for (ElControl* child : children) {
    if (auto* field = dynamic_cast<ElEdit*>(child)) {
      // Read-only fields are collected as results in reading order. Only the first editable number
      // field becomes the value field, and later ones are ignored.
      if (field->ReadOnly) {
        results.push_back(field);
      } else if (field->NumberMode && valueField == nullptr) {
        valueField = field;
      }
    } else if (auto* list = dynamic_cast<ElComboBox*>(child)) {
      if (unitList == nullptr) unitList = list;
    } else if (auto* button = dynamic_cast<ElButton*>(child); button != nullptr &&
               !button->toolTip.empty() && !button->Caption().empty() &&
               !std::isdigit(static_cast<unsigned char>(button->Caption()[0]))) {
      names.push_back({button, button->toolTip});
    }
  }
  // A panel gets both names only when it has both a value field and a unit list; with just one of
  // them, neither is named.
  if (valueField != nullptr && unitList != nullptr) {
    names.push_back({valueField, std::string(Translated("Значение"_cp))});
    names.push_back({unitList, std::string(Translated("Единица измерения"_cp))});
  }
  const ElControl* window = panel->Parent();
  // The panel itself is named only when another group box of the same window shares its accessible
  // name and the panel has results. The name joins the frame's name, the first result's name, an
  // en dash and the last result's name; with a single result, the first and last are the same
  // field.
  if (window == nullptr || results.empty() || frame->accessibleName.empty()) return names;
  for (ElControl* other : window->Children()) {
    if (other != panel && dynamic_cast<ElGroupBox*>(other) != nullptr &&
        other->accessibleName == frame->accessibleName) {
      names.push_back({panel, frame->accessibleName + ", " + results.front()->accessibleName +
                                  " \x96 " + results.back()->accessibleName});  // an en dash
      break;
    }
  }
  return names;
}

}  // namespace kv
