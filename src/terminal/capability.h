#pragma once

// One terminfo string capability, parsed once when the terminal is described.
//
// Nearly every string the renderer sends is fixed bytes, or fixed bytes with
// a number or two in them (ESC [ row ; col H). Such a string keeps its form:
// the fixed bytes and, for each parameter, where its digits go, which
// parameter it is, what is added to it (%i) and its width. A form is priced
// by arithmetic and formatted by appending digits, which matters because the
// cursor-move chooser prices many candidates for every move and tiparm
// interprets the whole string on every call. Any other string (conditionals,
// arithmetic on the stack, characters by %c) is kept for tiparm.
//
// Padding ($<5>) is dropped either way: the renderer sends each frame in one
// write and has no use for delays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class Capability {
public:
    Capability() = default;  // missing from the terminal's description
    explicit Capability(std::string_view terminfoText);

    bool present() const { return !text_.empty(); }
    // The string as terminfo holds it.
    const std::string& text() const { return text_; }
    // Whether it has a form, so that no call needs tiparm.
    bool hasForm() const { return hasForm_; }

    // The bytes that it sends with parameters p1 and p2 (as terminfo numbers
    // them, before %i adds to them): their count, and the bytes themselves.
    std::size_t size(int p1 = 0, int p2 = 0) const;
    void appendTo(std::string& out, int p1 = 0, int p2 = 0) const;
    std::string bytes(int p1 = 0, int p2 = 0) const;

private:
    // A parameter printed in decimal at `at` in the fixed bytes.
    struct Parameter {
        std::uint8_t at = 0;
        std::uint8_t which = 1;  // 1 or 2
        std::uint8_t width = 0;  // printf's field width; 0: none
        bool zeros = false;      // the width filled with zeros, not blanks
        std::int8_t offset = 0;  // added by %i
    };
    static constexpr std::size_t maxParameters = 4;

    bool parse();

    std::string text_;
    std::string fixed_;  // with a form: the bytes without the parameters' digits
    std::array<Parameter, maxParameters> parameters_{};
    std::uint8_t parameterCount_ = 0;
    bool hasForm_ = false;
};

// The bytes without their padding ($<...>).
std::string withoutPadding(std::string_view bytes);

}  // namespace corvane
