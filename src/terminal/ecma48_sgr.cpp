#include "terminal/ecma48_sgr.h"

namespace corvane::ecma48 {

void appendSgr(std::string& out, std::span<const std::string_view> parameters) {
    out += "\x1b[";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) out += ';';
        out += parameters[i];
    }
    out += 'm';
}

std::string sgr(std::initializer_list<std::string_view> parameters) {
    std::string out;
    appendSgr(out, parameters);
    return out;
}

}  // namespace corvane::ecma48
