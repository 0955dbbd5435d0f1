#pragma once

// Text between the program, which keeps paths and names in UTF-8, and the
// Win32 calls, which take and give UTF-16.

#include <string>
#include <string_view>

namespace corvane {

// UTF-8 to UTF-16; a byte that is no UTF-8 becomes U+FFFD, so that a name
// is never cut short.
std::wstring widen(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

}  // namespace corvane
