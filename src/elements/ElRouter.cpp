// ElRouter.
#include "elements/ElRouter.h"

#include <cassert>
#include <utility>

namespace kv {

void ElRouter::SetOutputCount(int count) {
  assert(count >= 0 && "a router has no negative number of outputs");
  // Zero or negative counts leave no outputs, so every selector then signals nothing.
  Outputs.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void ElRouter::doRoute(TData& data, uint16_t) {
  // Pulled before Source: with both unlinked, the chain (2, v) routes v to Outputs[2].
  const int32_t selected = PullInteger(data, Selector, 0);
  TData value;
  PullValue(data, Source, &Constant, value);
  data = std::move(value);
  if (selected >= 0 && static_cast<size_t>(selected) < Outputs.size())
    Defer(data, Outputs[static_cast<size_t>(selected)]);
}

}  // namespace kv
