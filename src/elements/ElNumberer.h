// ElNumberer: turns the number of the input that was hit into a signal.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElNumberer : public Element {
 public:
  // Action list Inputs[k] (k is the link's index): keeps the incoming
  // value and signals onNumber with the Integer k after this call.
  void Inputs(TData& data, uint16_t index);

  // The last incoming value (read by nobody in the schemes).
  const TData& LastInput() const { return last_; }

  Link onNumber;  // event

 private:
  TData last_;  // without chain or pending link
};

}  // namespace kv
