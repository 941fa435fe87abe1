// The temperature save scheme: two settings stores and the load fan-out.
#include "screens/temperature/SavedInput.h"

#include "elements/ElHub.h"
#include "elements/ElIni.h"

namespace kv::temperature {

// Both stores use the same file and key and differ only in section and IsText, so one store's save
// cannot overwrite the other's value; the edge targets below use indices 0 to 2.
SavedInput::SavedInput(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 3) {
  auto* textStore = Add<ElIni>();
  auto* indexStore = Add<ElIni>();
  auto* loadHub = Add<ElHub>();

  textStore->FileName = "save.ft";
  textStore->Section = "savedate1";
  textStore->Key = "DATA";
  textStore->IsText = true;
  indexStore->FileName = "save.ft";
  indexStore->Section = "savt1";
  indexStore->Key = "DATA";
  indexStore->IsText = false;
  // The hub's output order decides load order: output 0 (the index) is wired before output 1 (the
  // text).
  loadHub->SetOutputCount(2);

  edge_->targets[0] = Point<&ElHub::doSpread>(loadHub);
  loadHub->Outputs[0] = Point<&ElIni::doLoad>(indexStore);
  loadHub->Outputs[1] = Point<&ElIni::doLoad>(textStore);
  edge_->targets[1] = Point<&ElIni::doSave>(indexStore);
  edge_->targets[2] = Point<&ElIni::doSave>(textStore);
  indexStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 0);
  textStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 1);
}

}  // namespace kv::temperature
