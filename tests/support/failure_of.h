#pragma once

#include "console/failure.h"

namespace corvane::test {

// The failure number a step ends in, or 0 when it ends normally.
int failureOf(auto&& step) {
    try {
        step();
    } catch (const Failure& f) {
        return f.number();
    }
    return 0;
}

}  // namespace corvane::test
