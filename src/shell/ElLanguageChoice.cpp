// ElLanguageChoice.
#include "shell/ElLanguageChoice.h"

#include "runtime/Language.h"

namespace kv {

// LanguageFromCode fills `saved` only when it succeeds, so an empty or unrecognised saved text
// leaves the language unchanged.
void ElLanguageChoice::doApply(TData& data, uint16_t) {
  Language saved;
  if (LanguageFromCode(AsText(data), saved)) SetLanguage(saved);
}

// Any language other than Russian switches to Russian; only Russian switches to English.
void ElLanguageChoice::doToggle(TData&, uint16_t) {
  const Language next =
      CurrentLanguage() == Language::Russian ? Language::English : Language::Russian;
  SetLanguage(next);
  // Emitted after SetLanguage, so the code passed on for saving is the language now in use.
  EmitText(onChange, LanguageCode(next));
}

}  // namespace kv
