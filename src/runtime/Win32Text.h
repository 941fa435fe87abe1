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
// A core file name ("/" between names, UTF-8) as the wide file calls take
// it. A name too long for MAX_PATH is made absolute and gets the "\\?\"
// prefix, which lifts the limit.
std::wstring WideFilePath(const std::string& path);
// A directory the system gives (UTF-16, "\" between names) as the core
// writes it: UTF-8, "/" between names, a trailing "/"; "" stays "".
std::string CoreDirFromWide(std::wstring_view dir);

}  // namespace kv

#endif
