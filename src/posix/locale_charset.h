#pragma once

// The locale's character set (LC_CTYPE), in which the terminal is spoken to:
// its glyphs are chosen and its keys decoded by it.
//
// Where the locale's name says UTF-8 the program needs nothing of the C
// library's locale: the glyphs are its own table and it decodes the keys
// itself. The locale is then never loaded, which saves a good part of the
// start-up where there is no locale archive (the alias file read and parsed,
// the locale's files opened and mapped) and the memory the mapped files
// take. The name is also what a terminal that speaks UTF-8 is known by where
// that locale is not installed (a session over ssh from a machine that has
// it): the C library would take the C locale for it, and ASCII stand-ins
// for a terminal that shows every glyph.

#include <string_view>

#include "terminal/key_reader.h"

namespace corvane {

// Whether a locale name (language[_territory][.codeset][@modifier]) names
// UTF-8 as its codeset, in any spelling the C library takes for it: case,
// hyphens and other punctuation do not count ("UTF-8", "utf8").
bool namesUtf8(std::string_view localeName);

// The character set the terminal host speaks, and who decodes it.
struct LocaleCharset {
    bool utf8 = false;
    Decoding decoding = Decoding::Locale;
};

// For main: where the environment's name for LC_CTYPE (LC_ALL, else
// LC_CTYPE, else LANG, the first not empty) says UTF-8, UTF-8 decoded by
// the program, the locale not loaded; else the locale loaded now and its
// character set.
LocaleCharset startLocaleCharset();
// The process's locale as it is now.
LocaleCharset currentLocaleCharset();

}  // namespace corvane
