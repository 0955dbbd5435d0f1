#pragma once

// Terminfo entries that hide the database's: libtinfo looks in $TERMINFO
// first but goes on to $HOME/.terminfo and the system's folders where
// $TERMINFO has no entry (libtinfo 6.4), so an empty $TERMINFO hides
// nothing. It takes the first entry it finds, though, and setupterm refuses
// a generic one (the flag gn, no cursor addressing) exactly as a type it does
// not know. A program that runs on such a TERM runs on a description of its
// own.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::pty {

// Writes a generic compiled entry for each name into `folder`, in its
// letter folder as libtinfo looks for it.
void writeGenericEntries(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace corvane::pty
