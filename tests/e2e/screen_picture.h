#pragma once

// A picture of the emulated screen as SVG: cells on a monospace grid in the
// sixteen VGA text colours, for the documentation.

#include <filesystem>
#include <string>

namespace corvane::e2e {

class TerminalSession;

// Rows 1 to `rowsShown` only, when it is more than 0: a picture cropped to
// what it shows.
std::string screenPicture(const TerminalSession& session, int rowsShown = 0);

// Writes the picture to $CORVANE_WRITE_DOCS/<name> when that variable names
// a folder; does nothing otherwise.
void writePictureIfAsked(const TerminalSession& session, const std::string& name, int rowsShown = 0);

}  // namespace corvane::e2e
