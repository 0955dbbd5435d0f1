#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The number text: a sign position ("-" or a blank), the digits, one blank.
std::string numberText(std::int64_t value);

// A whole number >= 0 in a digit mask ("#", "##", "# ### ###"): the digits fill
// the "#" positions from the right, everything else is blank. A number with
// more digits than the mask has "#" comes out as "%", its digits and a blank.
std::string formatNumber(std::string_view mask, std::int64_t value);

// count copies of ch; a negative count is failure 5.
std::string repeatChar(int count, char ch);

// The number at the start of a typed line, as a real value (0 when there is
// none): blanks skipped, optional sign, digits, optional fraction, optional
// exponent with E or D. Whatever follows is ignored.
double readNumber(std::string_view line);

// The text of a typed line: leading blanks skipped; a text opened by a double
// quote runs to the next one (or the end); otherwise it ends at the first comma.
std::string readText(std::string_view line);

}  // namespace corvane
