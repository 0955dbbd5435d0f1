#pragma once

// Reading and writing the terminal, and asking its size.

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/terminal_size.h"

namespace corvane {

// How many EINTR in a row a read or a write takes before the terminal
// counts as gone: an endless stream of them would otherwise spin.
inline constexpr int interruptionsAllowed = 4000;

// Writes every byte, through short writes and interruptions. False when the
// terminal is gone or takes nothing more.
bool writeAll(int fd, std::string_view bytes);

enum class ReadResult {
    Got,      // bytes were appended
    Nothing,  // none were there
    Gone,     // end of file or a failed read: the terminal has hung up
};
// One read of what is there, at most `limit` bytes; call it when poll said
// the terminal is readable.
ReadResult readSome(int fd, std::string& into, std::size_t limit);

// The window's size as the kernel knows it; 25 x 80 when it tells none.
TerminalSize terminalSize(int fd);

}  // namespace corvane
