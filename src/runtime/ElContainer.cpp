// Containers and edges: signals and reads cross a scheme boundary by
// reference, without copies.
#include "runtime/ElContainer.h"

#include "runtime/ElEdge.h"
#include "runtime/ProcessState.h"

namespace kv {

namespace {
uint64_t schemesBuilt = 0;
}  // namespace

uint64_t InnerSchemesBuilt() { return schemesBuilt; }

ElContainer::~ElContainer() = default;

void ElContainer::SetCreator(SchemeCreator creator) {
  creator_ = creator;
  if (!CreateOnDemand) Build();
}

void ElContainer::Build() {
  // The build happens at most once, since the first build sets the edge, and nothing happens
  // before a creator is installed.
  if (edge_ != nullptr || creator_ == nullptr) return;
  bool wasStarted = process.Started;
  // Start hooks added by the inner elements run here only when the outer program has already
  // started; otherwise they wait for its own run.
  process.Started = false;
  inner_ = creator_(this, parent_, owner_);
  ++schemesBuilt;
  edge_ = inner_->Edge();
  if (wasStarted) RunStartHooks();
}

void ElContainer::Inputs(TData& data, uint16_t k) {
  Build();
  if (edge_ != nullptr && k < edge_->targets.size()) Emit(edge_->targets[k], data);
}

void ElEdge::EdgeOut(TData& data, uint16_t k) {
  if (k < container->Outputs.size()) Emit(container->Outputs[k], data);
}

void ElEdge::EdgeIn(TData& data, uint16_t k) {
  // An index past Sources answers Break, just like an unlinked source does.
  if (k < container->Sources.size())
    PullOrBreak(data, container->Sources[k]);
  else
    data.kind = BreakKind;
}

}  // namespace kv
