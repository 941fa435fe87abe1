// ElSender: on request, sends the value read from Source, or a constant.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElSender : public Element {
 public:
  // Action: discards what came in and signals onSend with the value of
  // Source; with Source unlinked or answering Break, with Constant unless
  // it is NULL; otherwise with NULL.
  void doSend(TData& data, uint16_t index);

  TData Constant;  // NULL unless set

  Link Source;  // data point
  Link onSend;  // event
};

}  // namespace kv
