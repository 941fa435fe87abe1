// ElSender.
#include "elements/ElSender.h"

namespace kv {

void ElSender::doSend(TData& data, uint16_t) {
  // The incoming value is discarded, so Source falls back only to Constant.
  MakeNull(data);
  TData value;
  PullValue(data, Source, &Constant, value);
  DeferValue(data, onSend, value);
}

}  // namespace kv
