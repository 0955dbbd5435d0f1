// The console's text routines on any bytes: readNumber against the C
// library's strtod on the number the line starts with, readText against
// the quoting and comma rules, formatNumber in the three masks the program
// uses, and askLine fed the bytes as a key stream.
//
// Input: the whole of it is the line for readNumber and readText. For
// askLine, byte 0 picks the start row, byte 1 the start column, byte 2 the
// length of the prompt (0-47), which follows; the rest is the key stream
// (see key_stream.h), with an Enter added at the end.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/failure.h"
#include "console/key_text.h"
#include "console/text_format.h"
#include "fuzz_check.h"
#include "key_stream.h"

namespace {

using namespace corvane;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

// The longest prefix that is a number (sign, digits, fraction, exponent with
// E or D and at least one digit), read by strtod in the C locale.
double strtodNumber(std::string_view line) {
    const std::string_view s = skipBlanks(line);
    std::string text;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    std::size_t mantissaDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) text += s[i];
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (mantissaDigits + (j - i - 1) > 0) {
            mantissaDigits += j - i - 1;
            text.append(s.substr(i, j - i));
            i = j;
        }
    }
    if (mantissaDigits == 0) return 0.0;
    if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr && s[i] != '\0') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j])) exponent += s[j++];
        if (j > first) text += exponent;
    }
    return std::strtod(text.c_str(), nullptr);
}

void checkReadNumber(std::string_view line) {
    const double got = readNumber(line);
    FUZZ_CHECK(!std::isnan(got));
    // Lines come from askLine, at most 255 characters; in longer ones only
    // the absence of a crash is asked for.
    if (line.size() > static_cast<std::size_t>(Console::maxLine)) return;
    const double want = strtodNumber(line);
    // strtod keeps subnormal values that readNumber may flush to zero.
    if (want != 0 && std::fabs(want) < DBL_MIN)
        FUZZ_CHECK(got == 0 || got == want);
    else
        FUZZ_CHECK(got == want);
}

void checkReadText(std::string_view line) {
    const std::string got = readText(line);
    const std::string_view s = skipBlanks(line);
    if (!s.empty() && s.front() == '"') {
        const std::string_view rest = s.substr(1);
        FUZZ_CHECK(rest.substr(0, got.size()) == got);
        FUZZ_CHECK(got.size() == rest.size() || rest[got.size()] == '"');
        FUZZ_CHECK(got.find('"') == std::string::npos);
    } else {
        FUZZ_CHECK(s.substr(0, got.size()) == got);
        FUZZ_CHECK(got.size() == s.size() || s[got.size()] == ',');
        FUZZ_CHECK(got.find(',') == std::string::npos);
    }
}

void checkFormatNumber(long value) {
    if (value < 0) {
        try {
            (void)formatNumber("#", value);
        } catch (const Failure& failure) {
            FUZZ_CHECK(failure.number() == failure::badValue);
            return;
        }
        FUZZ_CHECK(!"a negative number in a mask is failure 5");
    }
    const std::string digits = std::to_string(value);
    for (const std::string_view mask : {"#", "##", "# ### ###"}) {
        const std::string got = formatNumber(mask, value);
        const std::size_t positions = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), '#'));
        if (digits.size() > positions) {
            FUZZ_CHECK(got == "%" + digits + " ");
            continue;
        }
        FUZZ_CHECK(got.size() == mask.size());
        std::string shown;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (mask[i] != '#') FUZZ_CHECK(got[i] == ' ');
            if (got[i] != ' ') shown += got[i];
        }
        FUZZ_CHECK(shown == digits);
        // Right-aligned: the last digit position holds the last digit.
        FUZZ_CHECK(got[mask.rfind('#')] == digits.back());
    }
}

// What the line editor must make of the keys up to the first Enter, or
// nothing when a break comes first.
struct ExpectedLine {
    std::string line;
    bool breakFirst = false;
};

ExpectedLine editLine(const std::vector<fuzz::KeyEvent>& events) {
    ExpectedLine out;
    for (const fuzz::KeyEvent& event : events) {
        const KeyText& key = event.key;
        if (key.empty()) {
            out.breakFirst = true;
            return out;
        }
        if (key == keys::enter) return out;
        if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
            if (out.line.size() < Console::maxLine) out.line += key[0];
        } else if (key == keys::backspace || key == keys::left) {
            if (!out.line.empty()) out.line.pop_back();
        } else if (key == keys::escape) {
            out.line.clear();
        }
    }
    return out;
}

void checkAskLine(std::span<const std::uint8_t> data) {
    if (data.size() < 3) return;
    const int row = 1 + data[0] % Screen::rows;
    const int col = 1 + data[1] % Screen::cols;
    const std::size_t promptLength = std::min<std::size_t>(data[2] % 48, data.size() - 3);
    const std::string prompt(reinterpret_cast<const char*>(data.data() + 3), promptLength);
    std::vector<fuzz::KeyEvent> events = fuzz::decodeKeyStream(data.subspan(3 + promptLength));
    events.push_back({keys::enter, false});
    const ExpectedLine expected = editLine(events);
    bool anyBreak = false;
    for (const auto& e : events) anyBreak = anyBreak || e.key.empty();

    fuzz::KeyStreamHost host(events, SIZE_MAX);
    Console console(host);
    console.openConsole();
    console.clearScreen();
    std::string line;
    try {
        console.moveCursor(row, col);
        // A prompt of control codes (a name from the file can hold them) first
        // through writeText with its fit rule, then as askLine writes it.
        console.writeText(prompt);
        host.expectCursorVisible(true);
        line = console.askLine(prompt);
    } catch (const ProgramEnd&) {
        FUZZ_CHECK(anyBreak);
        return;
    } catch (const fuzz::StreamEnd&) {
        FUZZ_CHECK(!"askLine waited past the Enter");
    }
    FUZZ_CHECK(!expected.breakFirst);
    FUZZ_CHECK(line == expected.line);
    FUZZ_CHECK(line.size() <= 255);
    FUZZ_CHECK(!console.screen().cursorVisible());
    const Position p = console.screen().cursor();
    FUZZ_CHECK(p.row >= 1 && p.row <= Screen::rows && p.col >= 1 && p.col <= Screen::cols);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    checkReadNumber(line);
    checkReadText(line);

    unsigned long raw = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    checkFormatNumber(static_cast<long>(raw & static_cast<unsigned long>(LONG_MAX)));
    checkFormatNumber(size > 0 ? data[0] : 0);
    checkFormatNumber(-1 - static_cast<long>(raw % 1000));
    const double typed = readNumber(line);
    if (typed >= 0 && typed < 1e18) checkFormatNumber(static_cast<long>(typed));

    checkAskLine(std::span(data, size));
    return 0;
}
