// Names in the roster file that hold terminal control bytes. The program
// draws them through its own screen model: the terminal must never receive
// a byte sequence from the file as a control sequence.

#include <string>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

bool validUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || (n == 2 && lead < 0xC2) || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

Bytes withName(Bytes file, const std::string& name) {
    for (std::size_t i = 0; i < 35; ++i) file[1 + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
    return file;
}

// Clear screen, a window title, a bell, NUL, glyph bytes, the top half.
const std::string hostile = std::string("\x1b[2J") + "\x1b]0;pwned\x07" + std::string(1, '\0') +
                            "\x01\x0e\x1a\x7f\x80\xb3\xdb\xe1\xff" + "end";

class HostileName : public ::testing::TestWithParam<const char*> {};

// A locale whose name says UTF-8 but that is not installed still says what
// the terminal speaks: its screen is UTF-8's.
TEST_P(HostileName, ControlBytesAreShownNotObeyed) {
    const bool utf8 = std::string(GetParam()) != "C";
    TempDir dir;
    const Bytes file = withName(makeSampleRoster(dir.path()), hostile);
    writeFile(dir.roster(), file);
    TerminalSession s(sessionIn(dir, "xterm-256color", GetParam()));
    RecordFields r = decodeRecord(file, 0);
    ASSERT_TRUE(s.waitSettled("the command line", showsAt(21, 25, commandLine)));

    // Nothing was cleared: the frame and every value are in place. The name
    // shows code page 437 glyphs, in the C locale ASCII stand-ins and line
    // drawing; the BEL takes no cell, NUL shows blank.
    std::vector<std::string> rows = recordRows(0, r);
    rows[6] = NotationRow()
                  .at(1, 'y', "2.  Name ")
                  .at(12, 'm', utf8 ? "←[2J←]0;pwned ☺♫→⌂Ç│█ß\u00a0end" : "<[2J<]0;pwned o?>^C│#B end")
                  .text();
    EXPECT_TRUE(screenIs(s, screenText(rows, "cursor 22,1 hidden")));
    EXPECT_EQ(s.titleChanges(), 0) << "the window title was set to \"" << s.title() << "\"";
    EXPECT_GE(s.bells(), 1) << "the name's BEL sounds the beep";
    EXPECT_EQ(s.output().find("\x1b]"), std::string::npos) << "an OSC sequence reached the terminal";
    EXPECT_EQ(s.output().find('\f'), std::string::npos);
    if (utf8) {
        EXPECT_TRUE(validUtf8(s.output())) << "a raw byte from the file reached the terminal";
    }

    // A save without an edit puts the same 35 bytes back.
    ASSERT_TRUE(saveRecord(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    EXPECT_EQ(s.titleChanges(), 0);
    ASSERT_TRUE(exitProgram(s));
}

INSTANTIATE_TEST_SUITE_P(E2e, HostileName, ::testing::Values("C.UTF-8", "C", "zz_ZZ.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string locale = info.param;
                             return locale == "C" ? std::string("CLocale")
                                    : locale == "C.UTF-8" ? std::string("Utf8Locale")
                                                          : std::string("MissingUtf8Locale");
                         });

TEST(HostileNames, AFormFeedClearsTheScreenModelNotTheTerminal) {
    TempDir dir;
    const Bytes file = withName(makeSampleRoster(dir.path()), "Ab\fCd");
    writeFile(dir.roster(), file);
    TerminalSession s(sessionIn(dir));
    ASSERT_TRUE(s.waitSettled("the command line", showsAt(21, 25, commandLine)));
    // Byte 12 clears the screen as the console's clear does: the frame and
    // the values drawn before it are gone, the rest of the name goes on at
    // row 1, column 1, and the values after it are drawn in their places.
    EXPECT_TRUE(screenIs(s, R"(
{m:Cd}






{m:            *active*}
{m:            Major}
{m:            1 250 400}
{m:            No                 2}

{m: 1                                      0}
{m: 2                                      0}
{m: 1                                      0}
{m: 0                                      0}
{m: 0}

{m:1                        0                        2}

                        {c:[S]ave   [A]bort to DOS   [1-8] Edit}
cursor 22,1 hidden
)"));
    EXPECT_EQ(s.output().find('\f'), std::string::npos) << "the form feed reached the terminal";
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

}  // namespace
}  // namespace corvane::e2e
