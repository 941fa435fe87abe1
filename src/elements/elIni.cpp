// ElIni: the settings store element over IniFile.
#include "elements/elIni.h"

namespace kv {

void ElIni::doLoad(TData& data, uint16_t) {
  if (IsText) DeferText(data, onLoad, "");
  else DeferInteger(data, onLoad, 0);
}

void ElIni::doSave(TData&, uint16_t) {}

}  // namespace kv
