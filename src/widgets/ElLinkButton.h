// ElLinkButton: a flat owner-drawn button with a text caption; its edges
// show only under the mouse or while pressed (the view draws that).
#pragma once

#include <string>

#include "widgets/ElControl.h"

namespace kv {

class ElLinkButton : public ElControl {
 public:
  explicit ElLinkButton(ElControl* parent) : ElControl(parent) {}

  // The user clicked: onClick with a NULL value.
  void UserClick();

  std::string Caption;            // Windows-1251
  uint32_t FaceColor = 0xF0CAA6;  // face in the resting state
  Link onClick;                   // event: NULL
};

}  // namespace kv
