// The shared state of windowed controls: the parent's child list in
// z-order, bringing to front, and telling the view about changes.
#include "widgets/ElControl.h"

#include <algorithm>

namespace kv {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

ElControl::ElControl(ElControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

ElControl::~ElControl() {
  // Children normally go first (reverse order of creation); any left over
  // must not point back at a freed parent.
  for (ElControl* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void ElControl::SetBounds(int left, int top, int width, int height) {
  bounds = Bounds{left, top, width, height};
  Changed();
}

void ElControl::SetFont(std::string name, int points, bool bold, uint32_t color, int charset) {
  font.name = std::move(name);
  font.points = points;
  font.bold = bold;
  font.color = color;
  font.charset = charset;
  Changed();
}

void ElControl::doBringToFront(TData&, uint16_t) { BringToFront(); }

void ElControl::BringToFront() {
  visible = true;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.push_back(this);
    parent_->Changed();
  }
  Changed();
}

bool ElControl::IsClippedAway() const {
  if (parent_ == nullptr || align == AlignKind::Client) return false;
  const Bounds& b = bounds;
  return b.left >= parent_->bounds.width || b.top >= parent_->bounds.height ||
         b.left + b.width <= 0 || b.top + b.height <= 0;
}

bool ElControl::IsShown() const {
  for (const ElControl* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible) return false;
    const ElControl* p = c->parent_;
    if (p == nullptr) break;
    const bool inside = c->bounds.left < p->bounds.width && c->bounds.top < p->bounds.height &&
                        c->bounds.left + c->bounds.width > 0 &&
                        c->bounds.top + c->bounds.height > 0;
    if (!inside) return false;
  }
  return true;
}

void ElControl::Changed() {
  if (view_ != nullptr) view_->ModelChanged();
}

}  // namespace kv
