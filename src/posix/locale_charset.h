#pragma once

// The locale's character set (LC_CTYPE), in which the terminal is spoken to:
// its glyphs are chosen and its keys decoded by it.
//
// Loading the C library's locale is a good part of the program's start-up
// where there is no locale archive (the alias file read and parsed, the
// locale's files opened and mapped), and nothing of it is needed for the
// first screen where the locale's name says UTF-8: the glyphs are then the
// program's own table. There it is loaded once that screen is out, and what
// it turns out to be holds from then on.

#include <string_view>

namespace corvane {

// Whether a locale name (language[_territory][.codeset][@modifier]) names
// UTF-8 as its codeset, in any spelling the C library takes for it: case,
// hyphens and other punctuation do not count ("UTF-8", "utf8").
bool namesUtf8(std::string_view localeName);

// The character set the terminal host starts with.
struct LocaleCharset {
    bool utf8 = false;
    // Where the locale is still to be loaded: loads it and says whether its
    // character set is UTF-8. Null where it is loaded already.
    bool (*load)() = nullptr;
};

// For main: where the environment's name for LC_CTYPE (LC_ALL, else
// LC_CTYPE, else LANG, the first not empty) says UTF-8, that, the locale
// left to load; else the locale loaded now and its character set.
LocaleCharset startLocaleCharset();
// The process's locale as it is now.
LocaleCharset currentLocaleCharset();

}  // namespace corvane
