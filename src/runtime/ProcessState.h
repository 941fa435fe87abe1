// The program's process state in one record: the two dispatch hooks, the
// started flag, the start-up list, the handle tables of arrays and matrices,
// the installed platform, the main scheme, and the dispatcher's trace and
// guard. ResetProcess() puts all of it, and whatever the layers above
// registered, back as it was before building.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "runtime/Core.h"
#include "runtime/Language.h"
#include "runtime/Scheme.h"
#include "runtime/Trace.h"

namespace kv {

class Platform;

// One entry of the start-up list: a window's start routine and the window.
struct StartHook {
  void (*routine)(void* object);
  void* object;
};

// The hook while dispatch is off: the signal or read reaches nobody.
void Undelivered(const Link& link, TData& data);

// Written only by the routines of Core.h, Platform.h and the shell's
// build and destroy steps; tests read it.
struct ProcessState {
  Hook EventHook = Undelivered;  // every signal passes here
  Hook ReadHook = Undelivered;   // every read of a data point passes here
  bool Started = false;          // set once the start-up list has run
  std::vector<StartHook> startList;     // AddStartHook appends, RunStartHooks empties
  std::vector<ArrayHandle*> arrays;     // slot i holds array handle i + 1
  std::vector<MatrixHandle*> matrices;  // slot i holds matrix handle i + 1
  Platform* platform = nullptr;         // installed platform; nullptr: the console
  std::unique_ptr<Scheme> mainScheme;   // from the end of building to destruction
  HopObserver hopObserver = nullptr;    // told of every hop while installed
  void* hopContext = nullptr;           // handed to hopObserver
  int dispatchDepth = 0;                // dispatchers running, one inside another
  uint32_t dispatchHops = 0;            // hops since the outermost one began
  bool chainStopped = false;            // a runaway chain is being unwound
  std::atomic<Language> language = Language::Russian;  // the texts' language (read by the writer)
  std::vector<TextsWatch*> textsWatches;   // in order of making
};

extern ProcessState process;

// Process state of a layer above the runtime (a setting made for the whole
// run, say) is put back by a routine of its own, registered once:
//   const bool registered = RegisterReset(&ForgetOverride);
// Registering a routine twice keeps one entry. Always returns true.
using ResetRoutine = void (*)();
bool RegisterReset(ResetRoutine routine);

// Back to the state before building, for tests and fuzzers between cases:
// dispatch off, the main scheme freed (its elements in reverse order), the
// registered routines run (the last registered first), the start-up list
// empty, Started clear, the console platform. The handle tables are left
// alone: every entry belongs to a live element, which removes it when freed.
void ResetProcess();

}  // namespace kv
