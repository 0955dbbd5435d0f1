#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// A paste of --paste-kb kB of text into corvane's name question, --paste-runs
// times: from its first byte sent until the program answers a key again
// (the question's end state, the first 255 characters echoed and the rest
// ignored, then a Backspace), the time and the program's CPU time.
void measurePaste(const Options& o, Results& r);

}  // namespace corvane::bench
