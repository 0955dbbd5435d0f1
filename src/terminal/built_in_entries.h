#pragma once

// Built-in entries for the common terminal families, for a TERM that the
// terminfo database on this machine does not know: an emulator's own entry
// is often missing on a machine one logs in to (xterm-kitty, alacritty and
// foot are in packages a fresh system lacks; others are in none). The entry
// is the family's, chosen by the TERM name as Neovim does: xterm-likes
// (xterm*, kitty, alacritty, foot, ghostty, wezterm, contour, any other
// *-256color) get xterm-256color's, tmux* and screen* theirs, linux* the
// Linux console's, vt100* and vt220* theirs. Their strings are those of
// Debian's terminfo database for those entries.

#include <optional>
#include <string_view>

#include "terminal/terminfo_entry.h"

namespace corvane {

// The name of the database entry whose built-in copy stands for `term`;
// nothing for a name of no known family.
std::optional<std::string_view> builtInFamily(std::string_view term);

// That copy.
std::optional<TerminfoEntry> builtInEntry(std::string_view term);

}  // namespace corvane
