// ElShellOpen.
#include "elements/ElShellOpen.h"

#include "runtime/Platform.h"

namespace kv {

void ElShellOpen::doOpen(TData&, uint16_t) {
  // An empty Target skips the call; OpenUrl's outcome is ignored.
  if (!Target.empty()) CurrentPlatform().OpenUrl(Target);
}

}  // namespace kv
