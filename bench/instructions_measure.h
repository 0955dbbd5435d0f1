#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// Instructions executed in user space until the first complete screen,
// counted by callgrind: the same for the same binary and input whatever
// else the machine does, where times are not. One run of each program (and
// the floor) under valgrind; the counts are dumped once the screen is
// complete (callgrind_control --dump), then the program is killed. By
// object, and for corvane also the named parts of its start-up. Skipped
// when --valgrind is none.
void measureInstructions(const Options& o, Results& r);

}  // namespace corvane::bench
