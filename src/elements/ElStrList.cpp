// ElStrList.
#include "elements/ElStrList.h"

namespace kv {

namespace {

// Recovers the list from the handle's owner pointer, which AsArray sets to this.
ElStrList& Owner(void* owner) { return *static_cast<ElStrList*>(owner); }

}  // namespace

ElStrList::~ElStrList() {
  // Unregisters only a handle that was registered; 0 means none was.
  if (handleNumber_ != 0) UnregisterArray(handleNumber_);
}

void ElStrList::SetText(std::string_view text) {
  lines_.clear();
  while (!text.empty()) {
    const size_t cr = text.find('\r');
    lines_.emplace_back(text.substr(0, cr));
    if (cr == std::string_view::npos) break;
    size_t rest = cr + 1;
    // A CR LF pair is one separator: "a CR LF b CR" gives a and b, then the text is empty and the
    // loop stops with no empty line.
    if (rest < text.size() && text[rest] == '\n') ++rest;
    text.remove_prefix(rest);
  }
}

void ElStrList::AsArray(TData& data, uint16_t) {
  // Registered once; later reads reuse handleNumber_, so every Array value names the same list.
  if (handleNumber_ == 0) {
    handle_ = ArrayHandle{this, &SetItem, &GetItem, &CountItems, &AddItem};
    handleNumber_ = RegisterArray(&handle_);
  }
  MakeArray(data, handleNumber_);
}

void ElStrList::SetItem(void* owner, const TData& position, const TData& value) {
  auto& lines = Owner(owner).lines_;
  const int32_t p = AsIndex(position);
  // Negative or too-large positions are ignored; no line is added.
  if (p >= 0 && static_cast<size_t>(p) < lines.size()) lines[static_cast<size_t>(p)] = AsText(value);
}

bool ElStrList::GetItem(void* owner, const TData& position, TData& item) {
  const auto& lines = Owner(owner).lines_;
  const int32_t p = AsIndex(position);
  if (p < 0 || static_cast<size_t>(p) >= lines.size()) return false;
  MakeText(item, lines[static_cast<size_t>(p)]);
  return true;
}

int32_t ElStrList::CountItems(void* owner) {
  return static_cast<int32_t>(Owner(owner).lines_.size());
}

void ElStrList::AddItem(void* owner, const TData& value) {
  Owner(owner).lines_.push_back(AsText(value));
}

}  // namespace kv
