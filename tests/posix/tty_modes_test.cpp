// The modes the program runs the terminal in, made from a terminal's usual
// cooked modes.

#include <unistd.h>

#include <gtest/gtest.h>

#include "posix/tty_modes.h"

namespace corvane {
namespace {

termios cookedModes() {
    termios t{};
    t.c_iflag = ICRNL | IXON | IXANY | IMAXBEL | IUTF8 | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
    t.c_cc[VINTR] = 3;
    t.c_cc[VQUIT] = 28;
    t.c_cc[VSUSP] = 26;
    t.c_cc[VSTART] = 17;
    t.c_cc[VSTOP] = 19;
    t.c_cc[VMIN] = 1;
    return t;
}

TEST(RawModes, OnlyCtrlCAndCtrlZStaySignals) {
    const termios raw = rawModes(cookedModes());
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u) << "keys at once, unechoed";
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C is the break key";
    EXPECT_EQ(raw.c_cc[VINTR], 3);
    EXPECT_NE(raw.c_lflag & NOFLSH, 0u) << "keys typed ahead survive Ctrl+C";
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE) << "Ctrl+\\ is a key";
    EXPECT_EQ(raw.c_cc[VSUSP], 26) << "Ctrl+Z stops the program as a shell's job";
    EXPECT_EQ(raw.c_iflag & IXON, 0u) << "Ctrl+S and Ctrl+Q are keys";
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u) << "Enter arrives as 13";
    EXPECT_EQ(raw.c_oflag & OPOST, 0u) << "output goes out as written";
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_EQ(raw.c_cflag, cookedModes().c_cflag);
    EXPECT_NE(raw.c_iflag & IUTF8, 0u) << "what the terminal says of its character set stays";
}

}  // namespace
}  // namespace corvane
