// ElIni: reads one value from, or writes one value to, an INI settings file
// ("save.ft" next to the executable), through the process's SettingsStore:
// a load sees every earlier save at once, and a save is written to the file
// under its lock (behind the caller once the program turns write-behind
// on). A missing or unusable file reads as the default; a write that cannot
// be done stays pending and is told to the user once. Integers are stored as IntToText and read back by their
// leading sign and decimal digits; texts as AsText of the value.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElIni : public Element {
 public:
  // Action: reads key Key of section Section of FileName and signals it on
  // onLoad after returning: a String (empty when missing, at most 2047
  // characters) when IsText is set, an Integer (0 when missing) otherwise.
  // An Integer outside 0 to IndexCount - 1 reads as missing, when
  // IndexCount is set. Never consumes the incoming chain.
  void doLoad(TData& data, uint16_t index);
  // Action: writes the value (ValuePoint, else the first incoming value:
  // AsText when IsText is set, IntToText of AsInteger otherwise) as key Key
  // of section Section of FileName. Signals nothing. The value is read
  // before the key.
  void doSave(TData& data, uint16_t index);

  std::string FileName;  // expanded as IniFile.h describes
  std::string Section;
  std::string Key;
  bool IsText = false;   // set: a text value; clear: a signed 32-bit integer
  // With IsText clear, above 0: the integer is a position in a list of this
  // many items, so one a damaged file holds outside it reads as missing (0,
  // the first item) instead of selecting nothing. 0: any integer.
  int32_t IndexCount = 0;

  Link onLoad;         // event: the value read
  Link FileNamePoint;  // data points: override the properties when linked
  Link SectionPoint;
  Link KeyPoint;
  Link ValuePoint;
};

}  // namespace kv
