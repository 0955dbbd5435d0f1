#pragma once

// The child's side of a start in a pseudo-terminal, between fork and exec.
// Plain C calls only: it runs in a forked child, where only
// async-signal-safe functions may be called, and it is linked into the
// benchmark's small static launcher.

namespace corvane::pty {

struct ChildExec {
    char* const* argv;      // argv[0] is the program's path
    char* const* envp;
    const char* directory;  // the working directory
    int terminal;           // the pty's slave side
    // Off: the pty is the child's input and output but not its controlling
    // terminal, so a hang-up sends no SIGHUP and shows only as failing reads.
    bool controllingTerminal;
};

// Makes `terminal` the child's standard input, output and error, enters the
// directory, gives back the signal defaults a shell would give and executes
// the program; exits 126 when the set-up fails and 127 when exec does.
[[noreturn]] void execChild(const ChildExec& child);

}  // namespace corvane::pty
