// The database's entry, read by each capability's place in the compiled
// entry, against what the library gives for the capability's name.
#include "terminal/terminfo_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "terminal/terminal_keys.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane::test {

namespace {

std::string byName(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? "" : s;
}

}  // namespace

// Between them these entries hold every capability read: a wrong place reads
// another capability, or none.
TEST(TerminfoEntry, EachCapabilityIsReadAtItsOwnPlace) {
    for (const char* term : {"xterm-256color", "xterm", "linux", "vt220", "vt100", "rxvt-unicode", "screen", "ansi"}) {
        SCOPED_TRACE(term);
        const int fd = open("/dev/null", O_WRONLY);
        int error = 0;
        ASSERT_EQ(setupterm(term, fd, &error), 0);
        close(fd);
        const TerminfoEntry entry = databaseEntry();
        for (const StringField& f : stringFields()) EXPECT_EQ(entry.*f.field, byName(f.name)) << f.name;
        for (const FlagField& f : flagFields()) EXPECT_EQ(entry.*f.field, tigetflag(f.name) == 1) << f.name;
        EXPECT_EQ(entry.colors, tigetnum("colors") > 0 ? tigetnum("colors") : -1);
        ASSERT_EQ(entry.keys.size(), keyCapabilities().size());
        for (std::size_t i = 0; i < entry.keys.size(); ++i)
            EXPECT_EQ(entry.keys[i], byName(keyCapabilities()[i].name)) << keyCapabilities()[i].name;
        del_curterm(cur_term);
    }
}

}  // namespace corvane::test
