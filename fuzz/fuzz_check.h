#pragma once

#include <cstdio>
#include <cstdlib>

namespace corvane::fuzz {

// A broken property is a finding: libFuzzer treats the abort as a crash and
// keeps the input that caused it.
[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

}  // namespace corvane::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::corvane::fuzz::checkFailed(#condition, __FILE__, __LINE__))
