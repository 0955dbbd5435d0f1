#pragma once

// A terminfo string read as the pieces that its forms are built from: runs
// of fixed bytes and the %-codes a form can hold. Padding ($<5>) is skipped;
// a %-code that no form holds (%c, %s, %x, a third parameter ...) is
// Unsupported, and the string is then kept for tiparm.

#include <cstddef>
#include <string_view>

namespace corvane {

struct CapabilityToken {
    enum class Kind {
        End,          // the string's end
        Unsupported,  // what no form holds
        Bytes,        // fixed bytes (`bytes`); "%%" is one '%'
        Increment,    // %i
        Parameter,    // %p1, %p2 (`value`: which)
        Constant,     // %{n} (`value`)
        Arithmetic,   // %+ %- (`op`)
        Comparison,   // %< %> %= (`op`)
        If,           // %?
        Then,         // %t
        Else,         // %e
        EndIf,        // %;
        Print,        // %d, %<width>d, %0<width>d (`value`: the width, 0 for none; `zeros`)
    };
    Kind kind = Kind::End;
    std::string_view bytes{};
    int value = 0;
    char op = 0;
    bool zeros = false;
};

// Constants and their sums stay within this, so that a parameter's offset
// fits in 16 bits.
inline constexpr int largestConstant = 30000;

// The token that starts at `at` in `s`; `at` moves past it.
CapabilityToken nextToken(std::string_view s, std::size_t& at);

// Where the padding that starts at `at` ("$<" ... ">") ends, or npos.
std::size_t paddingEnd(std::string_view s, std::size_t at);

}  // namespace corvane
