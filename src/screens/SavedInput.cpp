// The save scheme: two settings stores and the load fan-out.
#include "screens/SavedInput.h"

#include "elements/ElHub.h"
#include "elements/ElIni.h"

namespace kv {

namespace {

constexpr std::string_view kFileName = "save.ft";
constexpr std::string_view kKey = "DATA";

// Points one store at key kKey of kFileName in `section`; isText picks a text store over an index
// store.
void SetStore(ElIni* store, std::string_view section, bool isText) {
  store->FileName = kFileName;
  store->Section = section;
  store->Key = kKey;
  store->IsText = isText;
}

}  // namespace

SavedInput::SavedInput(ElContainer* container, ElControl*, const SavedSections& sections)
    : InnerScheme(container, 3),
      record_(kFileName, sections.unit, kKey, sections.value, kKey) {
  ElIni* indexStore = nullptr;
  ElIni* textStore = nullptr;
  // Only the order of creation changes; each store keeps its role and its wiring below.
  if (sections.valueStoreFirst) {
    textStore = Add<ElIni>();
    indexStore = Add<ElIni>();
  } else {
    indexStore = Add<ElIni>();
    textStore = Add<ElIni>();
  }
  auto* load = Add<ElHub>();

  SetStore(indexStore, sections.unit, false);
  indexStore->IndexCount = sections.unitCount;
  SetStore(textStore, sections.value, true);
  load->SetOutputCount(2);

  // Inputs[0] goes through the hub, whose Outputs[0] fires before Outputs[1], so the index loads
  // before the text.
  edge_->targets[0] = Point<&ElHub::doSpread>(load);
  load->Outputs[0] = Point<&ElIni::doLoad>(indexStore);
  load->Outputs[1] = Point<&ElIni::doLoad>(textStore);
  edge_->targets[1] = Point<&ElIni::doSave>(indexStore);
  edge_->targets[2] = Point<&ElIni::doSave>(textStore);
  // A finished load comes out of the edge: the index on Outputs[0], the text on Outputs[1].
  indexStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 0);
  textStore->onLoad = Point<&ElEdge::EdgeOut>(edge_, 1);
}

}  // namespace kv
