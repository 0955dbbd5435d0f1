#pragma once

// The terminal's size in rows and columns, as the kernel reports it: a
// window's size as every platform tells it to the host rules.

#include "hosting/platform.h"

namespace corvane {

using TerminalSize = WindowSize;

}  // namespace corvane
