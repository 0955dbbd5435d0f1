#pragma once

#include <string_view>

#include "roster/file_system.h"

namespace corvane {

// The failure number for the name of the error (a DOMException's) that a
// browser's file call rejected with, and for a refused access why. The one
// table of these in the page; a name that fits no row is 51.
FileError errorForBrowser(std::string_view name);

}  // namespace corvane
