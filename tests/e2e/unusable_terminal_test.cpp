// Starts on a terminal the program cannot use: a type the terminal database
// lacks or that cannot move the cursor, a name holding control bytes, a
// terminal opened the wrong way round. Each ends with status 1 and one line
// on standard error, and no byte of the line reaches the terminal as a
// control.

#include <string>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

struct Refusal {
    const char* name;
    std::string term;
    const char* redirection;  // "" or how a shell opens the terminal for the program
    std::string line;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class UnusableTerminal : public ::testing::TestWithParam<Refusal> {};

TEST_P(UnusableTerminal, EndsWithOneLineAndTouchesNothing) {
    const Refusal& r = GetParam();
    TempDir dir;
    const Bytes file = makeSampleRoster(dir.path());
    SessionOptions options = sessionIn(dir, r.term);
    if (*r.redirection != '\0') {
        options.binary = "/bin/sh";
        options.arguments = {"-c", std::string("exec \"$0\" ") + r.redirection, CORVANE_BINARY};
    }
    TerminalSession s(options);
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_EQ(s.output(), "corvane: " + r.line + "\r\n");
    EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << "an escape byte reached the terminal";
    EXPECT_EQ(s.titleChanges(), 0);
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

const std::string instead = "start it as TERM=xterm-256color corvane";

INSTANTIATE_TEST_SUITE_P(
    E2e, UnusableTerminal,
    ::testing::Values(
        Refusal{"UnknownType", "corvane-test-no-such-terminal", "",
                "terminal type \"corvane-test-no-such-terminal\" is not known here: install ncurses-term, which "
                "describes most terminals, or " + instead},
        Refusal{"TypeHoldingEscapes", "\x1b[?1049h\x1b[?25lx", "",
                "terminal type \"\\e[?1049h\\e[?25lx\" is not known here: install ncurses-term, which describes "
                "most terminals, or " + instead},
        Refusal{"TypeHoldingAnOsc", "\x1b]0;pwned\x07", "",
                "terminal type \"\\e]0;pwned\\x07\" is not known here: install ncurses-term, which describes most "
                "terminals, or " + instead},
        Refusal{"TypeWithoutCursorAddressing", "dumb", "", "terminal type \"dumb\" cannot address the cursor"},
        Refusal{"OutputOpenedForReading", "xterm-256color", "1</dev/tty",
                "standard output is a terminal not open for writing"},
        Refusal{"InputOpenedForWriting", "xterm-256color", "0>/dev/tty",
                "standard input is a terminal not open for reading"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::e2e
