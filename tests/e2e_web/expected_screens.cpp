// web_expected_screens [FILE]: what the browser page's end-to-end tests
// (tests/e2e_web) compare the page with, written as JSON into FILE or on
// standard output.
//
// - The golden screens of the terminal's end-to-end tests (the start screen,
//   the last screen after the exit, the failure screens), cell by cell.
// - Sessions of the terminal host: build/corvane in a pseudo-terminal beside
//   the sample roster, read through the emulated terminal, one key at a
//   time. Each step names the key as the terminal sends it and as a browser
//   names it, and holds the screen, the cursor and the bells that the key
//   left on the terminal; the roster's bytes before and after close the
//   session. The page must show the same after the same keys.
//
// Each screen is {"text": 25 rows of 80 glyphs, "fg", "bg": 25 rows of 80
// colour digits (hexadecimal, "." the terminal's default), "cursor": [row,
// col], "visible", "placed": whether a hidden cursor's place counts}.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/utf8.h"
#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

// Whether a key makes the program write: most keys change the screen or
// ring the bell; the break at the command step waits for the next key and
// writes nothing.
enum class Wait { Output, Silent };

struct Step {
    std::string terminal;  // the bytes a terminal sends; empty: no key, until the pause ends
    std::string browser;   // the key as Playwright names it (null in the JSON where there is none)
    Wait wait = Wait::Output;
};

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') (out += '\\') += c;
        else if (b < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
            out += escaped;
        } else out += c;
    }
    return out + "\"";
}

char colourDigit(int colour) { return colour < 0 ? '.' : "0123456789abcdef"[colour & 15]; }

std::string imageJson(const test::ScreenImage& image) {
    std::string text, fg, bg;
    for (int row = 1; row <= image.rows; ++row) {
        std::string glyphs, fore, back;
        for (int col = 1; col <= image.cols; ++col) {
            const test::ImageCell& cell = image.at(row, col);
            appendUtf8(glyphs, cell.glyph);
            fore += colourDigit(cell.fg);
            back += colourDigit(cell.bg);
        }
        const char* comma = row > 1 ? "," : "";
        text += comma + jsonString(glyphs);
        fg += comma + jsonString(fore);
        bg += comma + jsonString(back);
    }
    return "{\"text\":[" + text + "],\"fg\":[" + fg + "],\"bg\":[" + bg + "],\"cursor\":[" +
           std::to_string(image.cursorRow) + "," + std::to_string(image.cursorCol) + "],\"visible\":" +
           (image.cursorVisible ? "true" : "false") + ",\"placed\":" + (image.hiddenCursorPlaced ? "true" : "false") +
           "}";
}

std::string goldenJson(std::string_view notation) {
    const test::ParsedScreen parsed = test::parseScreen(notation, test::programColours);
    if (!parsed.image) throw std::runtime_error("a golden screen does not parse: " + parsed.error);
    return imageJson(*parsed.image);
}

std::string hex(const Bytes& bytes) {
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += "0123456789abcdef"[b >> 4];
        out += "0123456789abcdef"[b & 15];
    }
    return jsonString(out);
}

void require(const ::testing::AssertionResult& result) {
    if (!result) throw std::runtime_error(result.message());
}

// The session's steps on the terminal host, beside a fresh sample roster.
std::string sessionJson(const std::vector<Step>& steps) {
    TempDir dir;
    const Bytes before = makeSampleRoster(dir.path());
    TerminalSession s(sessionIn(dir));
    require(s.waitSettled("the first screen", recordShown(0, decodeRecord(before, 0))));
    std::string out = "{\"before\":" + hex(before) + ",\"steps\":[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::size_t written = s.output().size();
        const int bells = s.bells();
        if (!step.terminal.empty()) s.send(step.terminal);
        if (step.wait == Wait::Output) {
            require(s.waitUntil("output after " + step.browser,
                                [written](const TerminalSession& t) { return t.output().size() > written; }));
            s.settle(60ms);
        } else {
            s.settle(300ms);
        }
        out += std::string(i > 0 ? "," : "") + "{\"key\":" + (step.terminal.empty() ? "null" : jsonString(step.browser)) +
               ",\"bells\":" + std::to_string(s.bells() - bells) + ",\"screen\":" + imageJson(s.image()) + "}";
    }
    require(s.waitForExit());
    return out + "],\"after\":" + hex(readFile(dir.roster())) + "}";
}

// One step for each character of `text`, typed as itself.
void type(std::vector<Step>& steps, std::string_view text) {
    for (const char c : text) steps.push_back({std::string(1, c), std::string(1, c)});
}

const Step enter{"\r", "Enter"};

// Every editor once, with the keys that edit a typed answer and keys that
// are refused, a save and the pause after it, another record, the end.
std::vector<Step> everyEditor() {
    std::vector<Step> steps{{"x", "x"}, {keys::f1, "F1"}};
    type(steps, "2xyz");
    steps.push_back({keys::esc, "Escape"});
    type(steps, "Adaz");
    steps.push_back({keys::backspace, "Backspace"});
    type(steps, " Quilx");
    steps.push_back({keys::leftCsi, "ArrowLeft"});
    type(steps, "l");
    steps.push_back(enter);
    type(steps, "33");
    steps.push_back(enter);
    type(steps, "4-+=");
    steps.push_back(enter);
    type(steps, "59999999");
    steps.push_back(enter);
    // The sample's record 0 never died.
    type(steps, "6y4");
    steps.push_back({keys::upCsi, "ArrowUp"});
    type(steps, "2");
    steps.push_back({keys::ctrlH, "Control+h"});
    type(steps, "7");
    steps.push_back(enter);
    type(steps, "73");
    for (const char* medal : {"", "12", "99", "0", "7", "10", "1", "5", ""}) {
        steps.push_back(enter);
        type(steps, medal);
    }
    type(steps, "8509S");
    steps.push_back({"", ""});  // the pause after the save
    type(steps, "17");
    steps.push_back(enter);
    type(steps, "ANAY");
    return steps;
}

// The name changed to "Zed", not saved: the start of the shorter sessions.
std::vector<Step> renamed() {
    std::vector<Step> steps;
    type(steps, "2Zed");
    steps.push_back(enter);
    return steps;
}

// Ctrl+C inside a typed answer ends at once, nothing saved.
std::vector<Step> breakInAnswer() {
    std::vector<Step> steps = renamed();
    type(steps, "512");
    steps.push_back({keys::ctrlC, "Control+c"});
    return steps;
}

// Ctrl+Break at the command step (a terminal has only Ctrl+C) ends at the
// next key, which is not acted on.
std::vector<Step> breakAtCommand() {
    std::vector<Step> steps = renamed();
    steps.push_back({keys::ctrlC, "Control+Pause", Wait::Silent});
    type(steps, "S");
    return steps;
}

// A new name saved, the pause, the end: what the page's copy must hold for
// its download.
std::vector<Step> nameSaved() {
    std::vector<Step> steps = renamed();
    type(steps, "S");
    steps.push_back({"", ""});
    type(steps, "AY");
    return steps;
}

void writeAll(std::FILE* to) {
    TempDir dir;
    const Bytes sample = makeSampleRoster(dir.path());
    std::string out = "{\"sample\":" + hex(sample) + ",\"golden\":{";
    out += "\"start\":" + goldenJson(sampleStartScreen);
    out += ",\"exited\":" + goldenJson(exitedScreen(0, decodeRecord(sample, 0)));
    for (const auto& [name, number, colour] : {std::tuple{"failure5Yellow", 5, 'y'}, {"failure5White", 5, 'w'},
                                               {"failure53White", 53, 'w'}, {"failure75White", 75, 'w'}}) {
        out += ",\"" + std::string(name) + "\":" + goldenJson(failureScreen(number, colour));
    }
    out += "},\"sessions\":{";
    out += "\"everyEditor\":" + sessionJson(everyEditor());
    out += ",\"breakInAnswer\":" + sessionJson(breakInAnswer());
    out += ",\"breakAtCommand\":" + sessionJson(breakAtCommand());
    out += ",\"nameSaved\":" + sessionJson(nameSaved());
    out += "}}\n";
    if (std::fwrite(out.data(), 1, out.size(), to) != out.size() || std::fflush(to) != 0)
        throw std::runtime_error("the screens could not be written");
}

}  // namespace
}  // namespace corvane::e2e

int main(int argc, char** argv) {
    try {
        std::FILE* to = argc > 1 ? std::fopen(argv[1], "w") : stdout;
        if (!to) throw std::runtime_error(std::string("cannot write ") + argv[1]);
        corvane::e2e::writeAll(to);
        return std::fclose(to) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_expected_screens: %s\n", e.what());
        return 1;
    }
}
