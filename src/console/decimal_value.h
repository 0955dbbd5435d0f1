#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// digits x 10^exponent as the nearest double, a tie going to the one whose
// last significand bit is 0: the value a correctly rounding strtod gives,
// without the C library's long double arithmetic. `digits` holds '0' to '9'
// only; none, or only zeros, is 0. From the largest double's half step on,
// the value is infinity; below half the least subnormal, 0.
double decimalValue(std::string_view digits, std::int64_t exponent);

}  // namespace corvane
