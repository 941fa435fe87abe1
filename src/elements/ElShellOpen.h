// ElShellOpen: opens an address with the desktop's default handler. Not a
// windowed control; the address never passes through a command shell.
#pragma once

#include <string>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElControl;

class ElShellOpen : public Element {
 public:
  explicit ElShellOpen(ElControl* parent = nullptr) { (void)parent; }

  // Action: CurrentPlatform().OpenUrl(Target), nothing when Target is
  // empty; the outcome is not examined.
  void doOpen(TData& data, uint16_t index);

  std::string Target;  // the scheme sets it
  std::string Parameters;  // kept for the scheme; not passed on
  int ShowMode = 1;        // a normal window
};

}  // namespace kv
