#pragma once

// Reading and writing the terminal, and asking its size.

#include <cstddef>
#include <string>
#include <string_view>

#include "posix/terminal_signals.h"
#include "terminal/terminal_size.h"

namespace corvane {

// How many EINTR in a row a read or a write takes before the terminal
// counts as gone: an endless stream of them would otherwise spin.
inline constexpr int interruptionsAllowed = 4000;

// How long a terminal that refuses every byte (EAGAIN: another program made
// the shared descriptor non-blocking) is waited for before it counts as gone.
inline constexpr double refusalLimitSeconds = 10;

enum class WriteResult {
    Written,   // every byte
    Gone,      // a failed write, or nothing taken for the refusal limit
    GaveUp,    // an ending signal came while the terminal took nothing more
    Unusable,  // the descriptor cannot be written (EBADF, EINVAL)
};
// How long a terminal is given to take a write begun after an ending signal
// had come (the hand-back on the way out).
inline constexpr double graceSeconds = 1;

// Writes every byte, through short writes, interruptions and a non-blocking
// descriptor's refusals. An ending signal (notes.ending) that comes while
// the terminal holds the write up makes it give up at once; after one that
// came before, the terminal has graceSeconds. A blocking write is
// interrupted by the ending signal's handler, or by the wake that follows
// it (terminal_signals.h).
WriteResult writeAll(int fd, std::string_view bytes, const SignalNotes& notes,
                     double refusalLimit = refusalLimitSeconds);

enum class ReadResult {
    Got,       // bytes were appended
    Nothing,   // none were there
    Gone,      // end of file or a failed read: the terminal has hung up
    Unusable,  // the descriptor cannot be read (EBADF, EINVAL)
};
// One read of what is there, at most `limit` bytes; call it when poll said
// the terminal is readable.
ReadResult readSome(int fd, std::string& into, std::size_t limit);

// The window's size as the kernel knows it; 25 x 80 when it tells none.
TerminalSize terminalSize(int fd);

}  // namespace corvane
