// Capabilities as read from the terminfo database for named terminals.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "terminal/capabilities.h"

#include <term.h>

namespace corvane {

namespace {

Capabilities capabilitiesOf(const char* term) {
    const int fd = open("/dev/null", O_WRONLY);
    int error = 0;
    const int result = setupterm(term, fd, &error);
    close(fd);
    EXPECT_EQ(result, 0) << term;  // OK
    Capabilities caps = loadCapabilities(true, false);
    // Each setupterm makes a terminal of its own; the copy above is all we keep.
    del_curterm(cur_term);
    return caps;
}

}  // namespace

TEST(Capabilities, DecidedFromTerminfo) {
    struct Row {
        const char* term;
        ColourDepth colours;
        bool standard;
        bool bce;
        bool xenl;
    };
    const Row table[] = {
        {"xterm-256color", ColourDepth::Sixteen, true, true, true},
        {"xterm", ColourDepth::Eight, true, true, true},
        {"linux", ColourDepth::Eight, true, true, true},
        {"tmux-256color", ColourDepth::Sixteen, true, false, true},
        {"rxvt-unicode", ColourDepth::Sixteen, false, true, true},
        {"ansi", ColourDepth::Eight, true, false, false},
        {"vt220", ColourDepth::None, true, false, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.term);
        const Capabilities caps = capabilitiesOf(row.term);
        EXPECT_EQ(caps.colours, row.colours);
        EXPECT_EQ(caps.standardColours, row.standard);
        EXPECT_EQ(caps.bce, row.bce);
        EXPECT_TRUE(caps.am);
        EXPECT_EQ(caps.xenl, row.xenl);
        EXPECT_FALSE(caps.cup.empty());
    }
    const Capabilities xterm = capabilitiesOf("xterm-256color");
    EXPECT_EQ(xterm.smcup, "\x1b[?1049h\x1b[22;0;0t");
    EXPECT_TRUE(capabilitiesOf("linux").smcup.empty());
}

}  // namespace corvane
