#pragma once

#include "roster/file_system.h"

namespace corvane {

// The failure number for an errno of the host's file calls, and for a
// refused access why. The one table of these in the program; an errno that
// fits no row is 51.
FileError errorForErrno(int error);

}  // namespace corvane
