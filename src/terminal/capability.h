#pragma once

// One terminfo string capability, parsed once when the terminal is described.
//
// Nearly every string the renderer sends is fixed bytes, or fixed bytes with
// a number or two in them (ESC [ row ; col H). Such a string keeps its form:
// the fixed bytes and, for each parameter, where its digits go, which
// parameter it is, what is added to it (%i, %{n}%+) and its width. The
// colour strings of 256-colour terminals choose between such forms by the
// parameter's value (%? %p1 %{8} %< %t ... %e ... %;): their form is one of
// those for each range. A form is priced by arithmetic and formatted by
// appending digits, which matters because the cursor-move chooser prices
// many candidates for every move, while tiparm interprets the whole string
// on every call and prints its numbers through printf, a large part of the
// C library for a few digits.
// Any other string (nested or several conditionals, %c, %s, other
// arithmetic, %i twice or without %p) is kept for tiparm.
//
// Padding ($<5>) is dropped either way: the renderer sends each frame in one
// write and has no use for delays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Capability {
public:
    Capability() = default;  // missing from the terminal's description
    explicit Capability(std::string_view terminfoText);

    bool present() const { return !text_.empty(); }
    // The string as terminfo holds it.
    const std::string& text() const { return text_; }
    // Whether it has a form, so that no call needs tiparm.
    bool hasForm() const { return !forms_.empty(); }

    // The bytes that it sends with parameters p1 and p2 (as terminfo numbers
    // them, before %i adds to them): their count, and the bytes themselves.
    std::size_t size(int p1 = 0, int p2 = 0) const;
    // No call sends fewer bytes than this: a form's fixed bytes and a digit
    // or its width for each parameter; 0 for a string kept for tiparm.
    std::size_t leastSize() const;
    void appendTo(std::string& out, int p1 = 0, int p2 = 0) const;
    std::string bytes(int p1 = 0, int p2 = 0) const;

private:
    // A parameter printed in decimal at `at` in the fixed bytes.
    struct Parameter {
        std::uint8_t at = 0;
        std::uint8_t which = 1;  // 1 or 2
        std::uint8_t width = 0;  // printf's field width; 0: none
        bool zeros = false;      // the width filled with zeros, not blanks
        std::int16_t offset = 0;
    };
    // Where a form applies: parameter `which` compared with `value`
    // ('<', '>' or '='); always where `which` is 0.
    struct Condition {
        std::uint8_t which = 0;
        char op = 0;
        int value = 0;
        bool holds(int p1, int p2) const;
    };
    static constexpr std::size_t maxParameters = 4;
    struct Form {
        Condition when;
        std::string fixed;  // the bytes without the parameters' digits
        std::array<Parameter, maxParameters> parameters{};
        std::uint8_t count = 0;
    };

    // Takes the text's tokens one by one into forms.
    class FormBuilder;
    bool parse();
    const Form* formFor(int p1, int p2) const;

    std::string text_;
    // The forms in the order their conditions are tried; the last one
    // applies where none of the others does. Empty: kept for tiparm.
    std::vector<Form> forms_;
};

// The bytes without their padding ($<...>).
std::string withoutPadding(std::string_view bytes);

}  // namespace corvane
