// ElButton: a push button whose click signals a fixed value.
#pragma once

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

class ElButton : public ElControl {
 public:
  explicit ElButton(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }

  // The user clicked: onClick with a copy of Data.
  void UserClick();

  TData Data;    // what a click carries; NULL unless set
  Link onClick;  // event

 private:
  std::string caption_;
};

}  // namespace kv
