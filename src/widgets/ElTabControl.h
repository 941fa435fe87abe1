// ElTabControl: a strip of tabs; the first is selected at creation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

class ElTabControl : public ElControl {
 public:
  explicit ElTabControl(ElControl* parent) : ElControl(parent) {}

  // Tab captions, one per line (CR LF, CR or LF).
  void SetTabs(std::string_view lines);
  const std::vector<std::string>& Tabs() const { return tabs_; }
  int Selected() const { return selected_; }

  // The user selects tab `index`: signals onTabChange with the Integer
  // index when the selection changes; an index out of range does nothing.
  void UserSelectTab(int index);

  Link onTabChange;  // event: Integer, the new tab's index

 private:
  std::vector<std::string> tabs_;
  int selected_ = 0;
};

}  // namespace kv
