// ElGroupBox: the captioned frame of a panel; the panel's controls are its
// children.
#pragma once

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

class ElGroupBox : public ElControl {
 public:
  explicit ElGroupBox(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);

  std::string Caption;  // Windows-1251
};

}  // namespace kv
