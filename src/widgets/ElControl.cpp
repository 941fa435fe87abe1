// The shared state of windowed controls: the parent's child list in
// z-order, bringing to front, and telling the view about changes.
#include "widgets/ElControl.h"

#include <algorithm>

namespace kv {

namespace {
// Windows XP (Luna) defaults of the system colours the program names.
uint32_t SystemRgb(uint32_t index) {
  switch (index) {
    case 0: return 0xD4D0C8;   // scroll bar
    case 1: return 0x004E98;   // desktop
    case 2: return 0x0054E3;   // active caption
    case 3: return 0x7A96DF;   // inactive caption
    case 4: return 0xFFFFFF;   // menu
    case 5: return 0xFFFFFF;   // window
    case 6: return 0x000000;   // window frame
    case 7: return 0x000000;   // menu text
    case 8: return 0x000000;   // window text
    case 9: return 0xFFFFFF;   // caption text
    case 13: return 0x316AC5;  // highlight
    case 14: return 0xFFFFFF;  // highlight text
    case 15: return 0xECE9D8;  // button face
    case 16: return 0xACA899;  // button shadow
    case 17: return 0xACA899;  // grey text
    case 18: return 0x000000;  // button text
    case 19: return 0xD8E4F8;  // inactive caption text
    case 20: return 0xFFFFFF;  // button highlight
    case 23: return 0x000000;  // info text
    case 24: return 0xFFFFE1;  // info background
    default: return 0xECE9D8;
  }
}
}  // namespace

uint32_t RgbOf(uint32_t color) {
  if ((color & 0xFF000000u) == 0xFF000000u) return SystemRgb(color & 0xFFu);
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::string CutToFit(std::string_view text, int room,
                     const std::function<int(std::string_view)>& width) {
  if (width(text) <= room) return std::string(text);
  // The longest beginning that fits with the ellipsis: widths grow with
  // the length, so the search halves.
  size_t fits = 0, tooLong = text.size();
  while (tooLong - fits > 1) {
    const size_t middle = (fits + tooLong) / 2;
    if (width(std::string(text.substr(0, middle)) + std::string(kEllipsis)) <= room)
      fits = middle;
    else
      tooLong = middle;
  }
  return std::string(text.substr(0, fits)) + std::string(kEllipsis);
}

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

void ElControl::SetVisible(bool shown) {
  if (visible == shown) return;
  visible = shown;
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

bool ElControl::IsCovered() const {
  if (parent_ == nullptr || !visible || IsClippedAway() || bounds.width <= 0 ||
      bounds.height <= 0)
    return false;
  std::vector<const ElControl*> above;
  for (auto it = parent_->children_.rbegin(); it != parent_->children_.rend() && *it != this; ++it)
    if ((*it)->visible && !(*it)->IsClippedAway()) {
      if ((*it)->align == AlignKind::Client) return true;
      above.push_back(*it);
    }
  // Every cell of the grid the edges of the controls above cut this one
  // into must lie inside one of them.
  const int right = bounds.left + bounds.width, bottom = bounds.top + bounds.height;
  std::vector<int> xs{bounds.left, right}, ys{bounds.top, bottom};
  for (const ElControl* c : above) {
    xs.insert(xs.end(), {c->bounds.left, c->bounds.left + c->bounds.width});
    ys.insert(ys.end(), {c->bounds.top, c->bounds.top + c->bounds.height});
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    if (xs[i] < bounds.left || xs[i + 1] > right || xs[i] == xs[i + 1]) continue;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      if (ys[j] < bounds.top || ys[j + 1] > bottom || ys[j] == ys[j + 1]) continue;
      const bool inside = std::any_of(above.begin(), above.end(), [&](const ElControl* c) {
        return c->bounds.left <= xs[i] && xs[i + 1] <= c->bounds.left + c->bounds.width &&
               c->bounds.top <= ys[j] && ys[j + 1] <= c->bounds.top + c->bounds.height;
      });
      if (!inside) return false;
    }
  }
  return true;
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

void ElControl::SetToolTip(std::string_view tip) {
  if (toolTip == tip) return;
  toolTip = tip;
  Changed();
}

void ElControl::SetAccessibleName(std::string_view name) {
  if (accessibleName == name) return;
  accessibleName = name;
  Changed();
}

void ElControl::Changed() {
  if (view_ != nullptr) view_->ModelChanged();
}

}  // namespace kv
