#include "terminal/terminfo_text.h"

#include <term.h>

namespace corvane {

std::string sendable(std::string_view capability) {
    std::string out;
    out.reserve(capability.size());
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            const std::size_t end = capability.find('>', i + 2);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

std::string sendable(const std::string& capability, int p1) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), p1);
    return text == nullptr ? std::string{} : sendable(std::string_view(text));
}

std::string sendable(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), p1, p2);
    return text == nullptr ? std::string{} : sendable(std::string_view(text));
}

}  // namespace corvane
