// ElMemo: a multi-line text field (the help and licence texts).
#pragma once

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

class ElMemo : public ElControl {
 public:
  explicit ElMemo(ElControl* parent) : ElControl(parent) {}

  // Windows-1251, lines ended by CR LF.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }

  bool ReadOnly = false;
  bool WordWrap = true;
  bool VerticalScrollBar = false;

 private:
  std::string text_;
};

}  // namespace kv
