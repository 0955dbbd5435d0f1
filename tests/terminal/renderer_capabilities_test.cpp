// Capabilities as read from the terminfo database for named terminals.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "terminal/capabilities.h"
#include "terminal/terminfo_text.h"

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

// The moves and erases that are formatted without tiparm, on the terminals
// of the database, give tiparm's bytes; forms that are not the standard ones
// (hand-made here, as some old terminals have them) still go through tiparm.
TEST(Capabilities, MovesFormattedDirectlyAreTiparmsBytes) {
    const auto viaTiparm = [](const std::string& cap, int p1, int p2) {
        const char* s = tiparm(cap.c_str(), p1, p2);
        return s == nullptr ? std::string() : sendable(std::string_view(s));
    };
    for (const char* term : {"xterm-256color", "xterm", "linux", "tmux-256color", "rxvt-unicode", "ansi", "vt220"}) {
        SCOPED_TRACE(term);
        const Capabilities caps = capabilitiesOf(term);
        for (const std::string* cap : {&caps.cuf, &caps.cub, &caps.cuu, &caps.cud, &caps.hpa, &caps.vpa, &caps.ech}) {
            if (cap->empty()) continue;
            for (int n : {0, 1, 9, 10, 79, 99, 100, 250}) EXPECT_EQ(sendable(*cap, n), viaTiparm(*cap, n, 0)) << n;
        }
        for (int r : {0, 8, 9, 24, 99})
            for (int c : {0, 9, 79, 120}) EXPECT_EQ(sendable(caps.cup, r, c), viaTiparm(caps.cup, r, c)) << r << "," << c;
    }
    for (const std::string cap : {"\x1b[%p1%02dC", "\x1b[%p1%dC$<5>", "\x1b[%i%p1%d%%"})
        EXPECT_EQ(sendable(cap, 7), viaTiparm(cap, 7, 0)) << cap;
    for (const std::string cap : {"\x1b&a%p2%dc%p1%dY", "\x1b[%i%p1%d;%p2%dH$<2>", "\x1b[%p1%d;%p2%dH"})
        EXPECT_EQ(sendable(cap, 7, 12), viaTiparm(cap, 7, 12)) << cap;
}

}  // namespace corvane
