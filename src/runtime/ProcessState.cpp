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

// Initialized before any code runs. libc++ before 15 (emscripten's) has no
// constexpr std::vector, so there the check is left to the other builds.
#if defined(__cpp_lib_constexpr_vector) || !defined(_LIBCPP_VERSION)
constinit
#endif
    ProcessState process;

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
  process.language = Language::Russian;
}

}  // namespace kv
