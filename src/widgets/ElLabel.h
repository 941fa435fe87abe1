// ElLabel: a one-line caption.
#pragma once

#include <string>
#include <string_view>

#include "widgets/ElControl.h"

namespace kv {

class ElLabel : public ElControl {
 public:
  explicit ElLabel(ElControl* parent) : ElControl(parent) {}

  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }

  // Action: the caption becomes AsText of the value.
  void doText(TData& data, uint16_t index);
  // Value: the caption as String.
  void Text(TData& data, uint16_t index);

  bool AutoSize = true;  // the view fits the width to the caption
  bool Transparent = false;
  TextAlignKind Alignment = TextAlignKind::Left;

 private:
  std::string caption_;
};

}  // namespace kv
