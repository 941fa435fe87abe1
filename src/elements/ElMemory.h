// ElMemory: one remembered value that others read at any time, most often
// a constant conversion factor kept as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElMemory : public Element {
 public:
  // Sets the value doReset returns to, and the content to the same value.
  // Only the value is kept (no chain, no pending mark).
  void SetInitial(const TData& value);
  void SetInitialText(std::string_view text);   // a String
  void SetInitialInteger(int32_t value);        // an Integer
  void SetInitialReal(double value);            // a Real
  const TData& Initial() const { return initial_; }

  // Action: content := Input, or the first incoming value when Input is
  // unlinked or answers Break; then onContent receives a copy of it.
  void doStore(TData& data, uint16_t index);
  // Action: content := Initial; then onContent receives a copy of it.
  void doReset(TData& data, uint16_t index);
  // Value point: a copy of the content; never Break (NULL before anything
  // was set or stored).
  void Content(TData& data, uint16_t index);

  const TData& StoredContent() const { return content_; }

  Link Input;      // data point
  Link onContent;  // event: the new content

 private:
  TData initial_;
  TData content_;  // always a single value
};

}  // namespace kv
