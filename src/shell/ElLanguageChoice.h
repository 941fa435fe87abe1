// ElLanguageChoice: the main window's choice of the language of its texts,
// a menu item that names the language in use. The program starts in the
// system's language; a choice the user made is kept in "save.ft" (as "ru"
// or "en") and wins over it at the next start.
#pragma once

#include <cstdint>

#include "runtime/Core.h"
#include "runtime/Scheme.h"

namespace kv {

class ElLanguageChoice : public Element {
 public:
  // Action: the saved choice (String "ru" or "en") is put in place before
  // the screens restore; an empty text (none saved) leaves the language
  // as it is. Saves nothing.
  void doApply(TData& data, uint16_t index);
  // Action: the user chose the menu item: the other language is put in
  // place (every text shown anew, every value kept), and onChange signals
  // its code (String) to be saved.
  void doToggle(TData& data, uint16_t index);

  Link onChange;  // event: the language chosen (String)
};

}  // namespace kv
