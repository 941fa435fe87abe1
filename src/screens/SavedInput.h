// The save scheme of a quantity screen: the unit's position and the typed
// value, each in a section of its own of "save.ft" under the key "DATA".
// Edge: Inputs[0] loads both (index first), Inputs[1] saves the index,
// Inputs[2] the value; Outputs[0] the index read (Integer), Outputs[1] the
// value text read (String); a unit outside the list is read as 0.
#pragma once

#include <string_view>

#include "screens/ScreenParts.h"
#include "settings/SettingsStore.h"

namespace kv {

class ElContainer;
class ElControl;

// The sections of one screen, and which of its two stores it creates first.
struct SavedSections {
  std::string_view unit;   // e.g. "savt"
  std::string_view value;  // e.g. "savedate"
  bool valueStoreFirst;
  // The items of the unit list: a saved position outside it reads as
  // missing, so a damaged file starts on the first unit.
  int unitCount;
};

// The two sections are one record of the file: a change of either is
// written with the other, so the unit and the value come back as a pair.
class SavedInput : public InnerScheme {
 public:
  SavedInput(ElContainer* container, ElControl* parent, const SavedSections& sections);

 private:
  JoinedIniKeys record_;
};

}  // namespace kv
