// ElJoiner.
#include "elements/ElJoiner.h"

namespace kv {

void ElJoiner::doJoin(TData& data, uint16_t) {
  // First is pulled before Second, so unlinked points take incoming values in that order.
  result_ = PullText(data, First, FirstDefault);
  result_ += PullText(data, Second, SecondDefault);
  DeferText(data, onJoin, result_);
}

}  // namespace kv
