/*
 * Asks tput how many colours a terminal type has and parses the number it prints.
 */
#include "terminal_colours.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace corvane::bench {

int terminalColours(const std::string& term) {
    // popen goes through the shell: only plain names reach it.
    for (const char c : term)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '+' || c == '_'))
            throw std::runtime_error("odd terminal type: " + term);
    FILE* p = popen(("tput -T " + term + " colors 2>/dev/null").c_str(), "r");
    if (p == nullptr) throw std::runtime_error("cannot run tput");
    int colours = 0;
    const bool read = std::fscanf(p, "%d", &colours) == 1;
    // pclose stands first so that it runs even when a number was read; a number that was read
    // outweighs a failing exit status.
    if (pclose(p) != 0 && !read) throw std::runtime_error("no terminfo entry for " + term);
    // tput prints -1 where the entry gives no colour count.
    return colours < 0 ? 0 : colours;
}

}  // namespace corvane::bench
