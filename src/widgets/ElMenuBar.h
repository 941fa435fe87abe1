// ElMenuBar: the top-level items of a window's menu bar, without sub-items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/ElControl.h"

namespace kv {

class ElMenuBar : public ElControl {
 public:
  explicit ElMenuBar(ElControl* parent) : ElControl(parent) {}

  // Item captions, one per line (CR LF, CR or LF).
  void SetItems(std::string_view lines);
  const std::vector<std::string>& Items() const { return items_; }

  // The user chose item `index`: onMenuClick with the Integer index; an
  // index out of range does nothing.
  void UserChoose(int index);

  Link onMenuClick;  // event: Integer

 private:
  std::vector<std::string> items_;
};

}  // namespace kv
