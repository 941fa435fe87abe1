// The language of kvalon-cli's own texts: the one "--lang" names, else the
// locale's (LocaleLanguage). The texts of the network (labels, units,
// message boxes) are Russian always.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Language.h"

namespace kv::cli {

// The language the locale asks for. The messages' locale is the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty. Unless it is C or
// POSIX (as an unset one is, but on Windows), the first entry of LANGUAGE
// ("de:ru_RU:en") that names Russian or English decides, as gettext reads
// it; else Russian when the messages' locale names ru_..., English when it
// names another; with none set on Windows, Russian under a Russian user
// interface; English otherwise.
Language LocaleLanguage();

// Speaks `language` from now on, whatever the locale; nullopt: the locale's.
void ChooseLanguage(std::optional<Language> language);

// True when the tool speaks Russian.
bool SpeaksRussian();

// `english`, or its Russian form under a Russian locale, with "{1}",
// "{2}", ... replaced by `arguments` in order. An English text without a
// Russian form is used as it stands.
std::string Say(std::string_view english, std::initializer_list<std::string_view> arguments = {});

}  // namespace kv::cli
