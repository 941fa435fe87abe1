// ElShellOpen: opens an address with the desktop's default handler, in a
// normal window and with no parameters. Not a windowed control; the
// address never passes through a command shell.
#pragma once

#include <string>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElShellOpen : public Element {
 public:

  // Action: CurrentPlatform().OpenUrl(Target), nothing when Target is
  // empty; the outcome is not examined.
  void doOpen(TData& data, uint16_t index);

  std::string Target;  // the scheme sets it
};

}  // namespace kv
