// UTF-8 and UTF-16 for the Windows system calls (Windows builds only). The
// core keeps file names in UTF-8 with "/" between directories; the wide
// calls get them as UTF-16.
#pragma once
#ifdef _WIN32

#include <string>
#include <string_view>

namespace kv {

// Invalid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace kv

#endif
