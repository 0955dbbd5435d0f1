#pragma once

#include <string>

#include "support/pty/emulated_terminal.h"

namespace corvane::bench {

// Set from --trace.
extern bool tracing;

// Takes what the terminal has read since the last call; when tracing, prints
// it on stderr under `name`.
void trace(const std::string& name, pty::EmulatedTerminal& t);

}  // namespace corvane::bench
