// The process state record and the one reset.
#include "runtime/ProcessState.h"

#include <algorithm>

namespace kv {

namespace {
std::vector<ResetRoutine>& ResetRoutines() {
  static std::vector<ResetRoutine> routines;  // built on first use: registrars run early
  return routines;
}
}  // namespace

void Undelivered(const Link&, TData&) {}

constinit ProcessState process;

bool RegisterReset(ResetRoutine routine) {
  auto& routines = ResetRoutines();
  if (std::find(routines.begin(), routines.end(), routine) == routines.end())
    routines.push_back(routine);
  return true;
}

void ResetProcess() {
  DisableDispatch();
  process.mainScheme.reset();
  const auto& routines = ResetRoutines();
  for (auto routine = routines.rbegin(); routine != routines.rend(); ++routine) (*routine)();
  ResetRuntime();
  process.platform = nullptr;
}

}  // namespace kv
