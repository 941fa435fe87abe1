// An input panel whose hidden list holds each unit's factor to the base
// unit as text, and whose multiplier turns the typed value into the base
// unit: the pressure and the area input panels. What they differ in (the
// value field's top, and the order of effects when a value is typed or
// restored) stands in the plan. Edge: Inputs[0] raises the panel,
// Inputs[1] restores the saved unit and value; Outputs[0] and then
// Outputs[1] carry the value in the base unit (Real) after every
// computation.
#pragma once

#include <span>

#include "runtime/ElContainer.h"
#include "screens/PanelLook.h"
#include "screens/ScreenParts.h"

namespace kv {

class ElContainer;
class ElControl;

struct FactorInputPlan {
  std::span<const InputUnit> units;  // the list's items and their factors
  SchemeCreator save;  // builds the save scheme: CreateFrom<SavedInput, ...>
  int fieldTop;  // of the value field and the unit list
  // A typed value is written to "save.ft" before it is computed with;
  // otherwise after.
  bool valueSavedFirst;
  // Restoring the unit also recomputes (with the field's text as it is),
  // and the restore ends by raising the panel; otherwise restoring the
  // unit only selects it and the restore raises nothing.
  bool restoreRecomputesAndRaises;
};

class FactorInputPanel : public InputPanelScheme {
 public:
  FactorInputPanel(ElContainer* container, ElControl* parent, const FactorInputPlan& plan);
};

}  // namespace kv
