// ElIni: the settings store element. Each action pulls its names in the
// order file, section, (value,) key, then loads or saves through the
// SettingsStore.
#include "elements/ElIni.h"

#include "settings/SettingsStore.h"

namespace kv {

void ElIni::doLoad(TData& data, uint16_t) {
  std::string file = PullText(data, FileNamePoint, FileName);
  std::string section = PullText(data, SectionPoint, Section);
  std::string key = PullText(data, KeyPoint, Key);
  if (IsText) {
    DeferText(data, onLoad, LoadIniString(file, section, key));
    return;
  }
  int32_t number = LoadIniInteger(file, section, key);
  if (IndexCount > 0 && (number < 0 || number >= IndexCount)) number = 0;
  DeferInteger(data, onLoad, number);
}

void ElIni::doSave(TData& data, uint16_t) {
  std::string file = PullText(data, FileNamePoint, FileName);
  std::string section = PullText(data, SectionPoint, Section);
  std::string value =
      IsText ? PullText(data, ValuePoint, "") : IntToText(PullInteger(data, ValuePoint, 0));
  std::string key = PullText(data, KeyPoint, Key);
  SaveIniValue(file, section, key, value);  // the store tells the user of a failure
}

}  // namespace kv
