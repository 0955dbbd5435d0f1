/*
 * Queries the terminfo database by running tput through the shell and reading its exit status or
 * its text. tput does the running for the public functions, and plain checks each name before it
 * enters the command line.
 */
#include "terminal_types.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace corvane::bench {

namespace {

// popen goes through the shell: only plain names and folders reach it.
std::string plain(const std::string& text) {
    for (const char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '+' || c == '_' || c == '/'))
            throw std::runtime_error("odd name for tput: " + text);
    return text;
}

struct Answer {
    // Stays -1 also when the shell did not exit normally, so it cannot be taken for success.
    int status = -1;  // tput's exit status
    std::string out;
};

Answer tput(const std::string& arguments, const std::string& environment = "") {
    FILE* p = popen((environment + "tput " + arguments + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) throw std::runtime_error("cannot run tput");
    Answer a;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) a.out.append(buffer, n);
    const int status = pclose(p);
    a.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return a;
}

}  // namespace

int terminalColours(const std::string& term) {
    const Answer a = tput("-T " + plain(term) + " colors");
    int colours = 0;
    // The type counts as unknown only if no number came and tput failed too.
    if (std::sscanf(a.out.c_str(), "%d", &colours) != 1 && a.status != 0)
        throw std::runtime_error("no terminfo entry for " + term);
    return colours < 0 ? 0 : colours;
}

BoundTerminal boundTerminal(const std::string& term) {
    BoundTerminal t;
    // This comes first because it throws for an unknown type; after it, a failing bce query can be
    // read as a missing capability.
    t.colours = terminalColours(term);
    // A boolean answers by the exit status, a string by its text.
    t.bce = tput("-T " + plain(term) + " bce").status == 0;
    t.ech = !tput("-T " + plain(term) + " ech 1").out.empty();
    return t;
}

bool databaseHas(const std::string& term, const std::string& terminfo) {
    // The assignment before the command sets TERMINFO for this tput alone, and the trailing space
    // separates the two.
    return tput("-T " + plain(term) + " longname", "TERMINFO=" + plain(terminfo) + " ").status == 0;
}

}  // namespace corvane::bench
