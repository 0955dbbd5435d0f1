#pragma once

namespace corvane {

// The failure number for an errno of the host's file calls. The one table
// of these in the program; an errno that fits no row is 51.
int failureForErrno(int error);

}  // namespace corvane
