// The language of kvalon-cli's own texts: Russian under a Russian locale
// (the first of LC_ALL, LC_MESSAGES and LANG that is set names ru_...; on
// Windows without them, a Russian user interface), English otherwise. The
// texts of the network (labels, units, message boxes) are Russian always.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kv::cli {

// True when the tool speaks Russian.
bool RussianLocale();

// `english`, or its Russian form under a Russian locale, with "{1}",
// "{2}", ... replaced by `arguments` in order. An English text without a
// Russian form is used as it stands.
std::string Say(std::string_view english, std::initializer_list<std::string_view> arguments = {});

}  // namespace kv::cli
