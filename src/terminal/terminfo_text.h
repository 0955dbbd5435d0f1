#pragma once

// Terminfo strings made ready to send: parameters applied, padding removed.
// The renderer sends its whole frame in one write, so padding (`$<5>`) is
// never needed; it is dropped rather than sent as text.

#include <string>
#include <string_view>

namespace corvane {

// The capability without its padding; empty stays empty.
std::string sendable(std::string_view capability);

// The capability with one or two parameters applied (tiparm), without its
// padding; empty when the capability is missing.
std::string sendable(const std::string& capability, int p1);
std::string sendable(const std::string& capability, int p1, int p2);

}  // namespace corvane
