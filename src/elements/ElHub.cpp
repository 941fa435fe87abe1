// ElHub.
#include "elements/ElHub.h"

#include <cassert>

namespace kv {

void ElHub::SetOutputCount(int count) {
  assert(count >= 0 && count <= 255 && "a hub has 0 to 255 outputs");
  // resize keeps the existing links in place; added slots stay default until the scheme links
  // them.
  Outputs.resize(static_cast<size_t>(count));
}

void ElHub::doSpread(TData& data, uint16_t) {
  for (const Link& output : Outputs) EmitCopy(output, data);
}

}  // namespace kv
