/*
 * Drains the terminal's output after each step and can show it in readable form.
 */
#include "trace.h"

#include <cstdio>

namespace corvane::bench {

bool tracing = false;

namespace {

// The bytes as C escapes, for --trace.
std::string escaped(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        if (c == 0x1b) out += "\\e";
        else if (c >= 32 && c < 127 && c != '\\') out += static_cast<char>(c);
        else {
            // A backslash also lands here and becomes \x5c, so it cannot be mistaken for the start
            // of an escape.
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        }
    }
    return out;
}

}  // namespace

void trace(const std::string& name, pty::EmulatedTerminal& t) {
    // Taken even when not tracing, so that old output does not pile up into a later call.
    const std::string bytes = t.takeOutput();
    if (tracing) std::fprintf(stderr, "[%s] %zu bytes: %s\n", name.c_str(), bytes.size(), escaped(bytes).c_str());
}

}  // namespace corvane::bench
