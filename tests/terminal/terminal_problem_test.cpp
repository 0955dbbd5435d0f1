// The refusal lines: a terminal type shown so that none of its bytes
// reaches the terminal as a control, and for a type the terminal database
// lacks, how to get it described.

#include "terminal/terminal_problem.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// ESC is expected in the short form \e and each other byte outside printable ASCII as \x with two
// hex digits, so BEL becomes \x07 and the two UTF-8 bytes of é become \xc3\xa9. A quote or
// backslash gains a backslash of its own. The name with a NUL is built with its length, 3, because
// a plain literal would end at the NUL.
TEST(ShownTerminalName, EscapesEverythingButPrintableAscii) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"\x1b[?1049h\x1b[?25lx", "\\e[?1049h\\e[?25lx"},
        {"\x1b]0;title\a", "\\e]0;title\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x9b" "2J\x7f", "\\x9b2J\\x7f"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {"a\"b\\c", "a\\\"b\\\\c"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownTerminalName(c.name), c.shown) << c.shown;
}

// Sets TERM for one scope and puts the earlier value back at its end; a TERM that was unset is
// unset again.
class TermSet {
public:
    explicit TermSet(const char* value) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* was = std::getenv("TERM")) before_ = was;
        setenv("TERM", value, 1);
    }
    ~TermSet() {
        if (before_.empty())
            unsetenv("TERM");
        else
            setenv("TERM", before_.c_str(), 1);
    }

private:
    std::string before_;
};

TEST(TerminalProblemText, AnUnknownTypeSaysHowToGetItDescribed) {
    const struct {
        const char* term;
        const char* line;
    } cases[] = {
        {"mlterm",
         "terminal type \"mlterm\" is not known here: install ncurses-term, which describes most terminals, or "
         "start it as TERM=xterm-256color corvane"},
        {"\x1b[?1049hx",
         "terminal type \"\\e[?1049hx\" is not known here: install ncurses-term, which describes most terminals, or "
         "start it as TERM=xterm-256color corvane"},
    };
    for (const auto& c : cases) {
        // terminalProblemText gets only the kind of problem, so the type it names has to come from
        // TERM, which must be set before the call.
        const TermSet term(c.term);
        EXPECT_EQ(terminalProblemText(TerminalProblem::UnknownType), c.line);
    }
    const TermSet term("\x1b[2Jdumb");
    EXPECT_EQ(terminalProblemText(TerminalProblem::NoCursorAddressing),
              "terminal type \"\\e[2Jdumb\" cannot address the cursor");
}

}  // namespace
}  // namespace corvane
