/*
 * Makes terminal descriptions for tests by taking a terminfo entry, changing the fields in which
 * the wanted terminal differs, and passing it to describe. Most start from a built-in entry and
 * need no database on the machine. databaseEntryOf is the exception: it goes through curses'
 * global current terminal, which it sets up, reads and deletes within one call.
 */
#include "terminal/renderer_terminals.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "terminal/built_in_entries.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane::test {

namespace {

TerminfoEntry builtIn(const std::string& term) {
    auto entry = builtInEntry(term);
    // A wrong name stops the test here with the name in the message. What is returned is a copy,
    // so callers may change its fields freely.
    if (!entry) throw std::logic_error("no built-in entry for " + term);
    return *entry;
}

// xterm-256color's entry with xterm's eight colours.
TerminfoEntry xtermEntry() {
    TerminfoEntry e = builtIn("xterm-256color");
    // %p1 takes the first parameter and %d prints it in decimal, so colour 4 gives "\x1b[34m".
    e.setaf = "\x1b[3%p1%dm";
    e.setab = "\x1b[4%p1%dm";
    e.colors = 8;
    return e;
}

}  // namespace

TerminalDescription xterm256color() { return describe(builtIn("xterm-256color"), "xterm-256color"); }

TerminalDescription xterm() { return describe(xtermEntry(), "xterm"); }

TerminalDescription linuxConsole() { return describe(builtIn("linux"), "linux"); }

TerminalDescription tmux256color() { return describe(builtIn("tmux-256color"), "tmux-256color"); }

TerminalDescription rxvtUnicode() {
    TerminfoEntry e = builtIn("xterm-256color");
    // The long form is used even for the first eight colours: 1 gives "\x1b[38;5;1m", where
    // xterm's entry gives "\x1b[31m".
    e.setaf = "\x1b[38;5;%p1%dm";
    e.setab = "\x1b[48;5;%p1%dm";
    e.colors = 88;
    e.sgr0 = "\x1b[m\x1b(B";
    e.acsc = "+C,D-A.B0E``aaffgghFiGjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    e.smcup = "\x1b[?1049h";
    e.rmcup = "\x1b[r\x1b[?1049l";
    e.smkx = "\x1b=";
    e.rmkx = "\x1b>";
    return describe(e, "rxvt-unicode");
}

TerminfoEntry ansiEntry() {
    // Starts from the eight-colour entry, so its setaf, setab and colors are kept, as is every
    // other field not set below.
    TerminfoEntry e = xtermEntry();
    e.bce = false;
    e.xenl = false;
    e.clear = "\x1b[H\x1b[J";
    e.cub1 = "\x1b[D";
    e.cud1 = "\x1b[B";
    e.sgr0 = "\x1b[0;10m";
    e.smacs = "\x1b[11m";
    e.rmacs = "\x1b[10m";
    // Most of its alternate set is the PC's own bytes and control codes.
    e.acsc = "+\020,\021-\030.\0310\333`\004a\261f\370g\361h\260j\331k\277l\332m\300n\305o~p\304q\304r\304s_t\303"
             "u\264v\301w\302x\263y\363z\362{\343|\330}\234~\376";
    e.civis = e.cnorm = e.smcup = e.rmcup = e.smkx = e.rmkx = "";
    return e;
}

TerminalDescription ansi() { return describe(ansiEntry(), "ansi"); }

TerminalDescription vt220() { return describe(builtIn("vt220"), "vt220"); }

// The descriptions are made anew on each call and returned by value. A terminal added here is run
// by every test that loops over the list.
std::vector<NamedTerminal> everyTerminal() {
    return {{"xterm-256color", xterm256color()}, {"xterm", xterm()},     {"linux", linuxConsole()},
            {"tmux-256color", tmux256color()},   {"rxvt-unicode", rxvtUnicode()}, {"ansi", ansi()},
            {"vt220", vt220()}};
}

GlyphTable glyphsOf(const TerminalDescription& d, bool utf8) { return GlyphTable(d, utf8); }

TerminfoEntry databaseEntryOf(const std::string& term) {
    const int fd = open("/dev/null", O_WRONLY);
    // Given somewhere to put the error, setupterm returns a failure; with a null pointer it would
    // print a message and exit the whole test program.
    int error = 0;
    const int result = setupterm(term.c_str(), fd, &error);
    close(fd);
    if (result != 0) throw std::runtime_error("no terminfo entry for " + term);
    // Takes no name because it reads the terminal that setupterm has just made current, so it must
    // come after the check above and before del_curterm.
    TerminfoEntry entry = databaseEntry();
    // Each setupterm makes a terminal of its own; the copy is all that is kept.
    del_curterm(cur_term);
    return entry;
}

}  // namespace corvane::test
