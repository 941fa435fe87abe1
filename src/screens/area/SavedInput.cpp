// The area save scheme: two settings stores and the load fan-out.
#include "screens/area/SavedInput.h"

#include "elements/ElHub.h"
#include "elements/ElIni.h"

namespace kv::area {

SavedInput::SavedInput(ElContainer* container, Scheme*, ElControl*)
    : InnerScheme(container, 3) {
  auto* indexStore = Add<ElIni>();
  auto* textStore = Add<ElIni>();
  auto* load = Add<ElHub>();

  // Both stores use key DATA in "save.ft" under separate sections; the unit index is stored as
  // non-text and the typed value as text.
  indexStore->FileName = "save.ft";
  indexStore->Section = "savt3";
  indexStore->Key = "DATA";
  indexStore->IsText = false;
  textStore->FileName = "save.ft";
  textStore->Section = "savedate3";
  textStore->Key = "DATA";
  textStore->IsText = true;
  load->SetOutputCount(2);

  // Edge input 0 loads both stores in hub order, the index store first, so the unit is restored
  // before the value.
  edge_->targets[0] = Point<&ElHub::doSpread>(load);
  load->Outputs[0] = Point<&ElIni::doLoad>(indexStore);
  load->Outputs[1] = Point<&ElIni::doLoad>(textStore);
  // Inputs 1 and 2 each save one store, independently of the other.
  edge_->targets[1] = Point<&ElIni::doSave>(indexStore);
  edge_->targets[2] = Point<&ElIni::doSave>(textStore);
  // Each loaded value leaves on its own edge output, 0 for the index and 1 for the text.
  indexStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 0);
  textStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 1);
}

}  // namespace kv::area
