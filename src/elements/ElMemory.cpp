// ElMemory.
#include "elements/ElMemory.h"

namespace kv {

void ElMemory::SetInitial(const TData& value) {
  // Only the value is kept, without chain or pending mark.
  CopyCleared(initial_, value);
  // The content follows the new initial value at once, before any store.
  content_ = initial_;
}

void ElMemory::SetInitialText(std::string_view text) {
  TData value;
  MakeText(value, text);
  SetInitial(value);
}

void ElMemory::SetInitialInteger(int32_t value) {
  TData record;
  MakeInteger(record, value);
  SetInitial(record);
}

void ElMemory::SetInitialReal(double value) {
  TData record;
  MakeReal(record, value);
  SetInitial(record);
}

void ElMemory::doStore(TData& data, uint16_t) {
  TData value;
  // With no default, an unlinked or Break-answering Input takes the first incoming value.
  PullValue(data, Input, nullptr, value);
  CopyCleared(content_, value);
  // Signalled after this call, with a copy of the stored record.
  DeferValue(data, onContent, content_);
}

void ElMemory::doReset(TData& data, uint16_t) {
  content_ = initial_;
  DeferValue(data, onContent, content_);
}

// The whole record is overwritten, so a read before any set or store gives NULL.
void ElMemory::Content(TData& data, uint16_t) { data = content_; }

}  // namespace kv
