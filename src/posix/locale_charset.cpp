#include "posix/locale_charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace corvane {

namespace {

bool codesetIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

std::string_view ctypeName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

bool namesUtf8(std::string_view localeName) {
    const std::size_t dot = localeName.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = localeName.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    // As the C library normalizes a codeset: letters in lower case and
    // digits, nothing else.
    std::string normalized;
    for (const char c : codeset) {
        if (c >= 'A' && c <= 'Z') normalized += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) normalized += c;
    }
    return normalized == "utf8";
}

LocaleCharset startLocaleCharset() {
    if (namesUtf8(ctypeName())) return {true, Decoding::Utf8};
    // Only the character set: keys are decoded and glyphs chosen by it.
    std::setlocale(LC_CTYPE, "");
    return currentLocaleCharset();
}

LocaleCharset currentLocaleCharset() { return {codesetIsUtf8(), Decoding::Locale}; }

}  // namespace corvane
