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

bool isSgr(std::string_view bytes, std::initializer_list<std::string_view> parameters) {
    if (!bytes.starts_with("\x1b[") || !bytes.ends_with('m')) return false;
    std::string_view rest = bytes.substr(2, bytes.size() - 3);
    bool first = true;
    for (const std::string_view p : parameters) {
        if (!first && !rest.starts_with(';')) return false;
        rest.remove_prefix(first ? 0 : 1);
        first = false;
        if (!rest.starts_with(p)) return false;
        rest.remove_prefix(p.size());
    }
    return rest.empty();
}

}  // namespace corvane::ecma48
