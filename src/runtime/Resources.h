// The program's resources, embedded in the binary: the icon "ICON0" and the
// text resources "Str1", "Str2", "Str3" (Windows-1251, CR LF line ends).
#pragma once

#include <string_view>

namespace kv {

// The bytes of the named resource: a text up to (not including) its
// terminating zero, or the whole image file. Empty when there is none.
std::string_view FindResource(std::string_view name);

}  // namespace kv
