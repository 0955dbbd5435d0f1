#include "console/console.h"

#include <cmath>

#include "console/failure.h"

namespace corvane {

namespace {
bool isPrintable(const KeyText& key) {
    return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}
}  // namespace

void Console::openConsole() {
    screen_.setColour({7, 0});
    screen_.setCursorVisible(false);
}

void Console::closeConsole() {
    screen_.setCursorVisible(true);
    host_.close(screen_);
}

void Console::clearScreen() { screen_.clear(); }

void Console::setColour(int fg, int bg) {
    if (fg < 0 || fg > 31 || bg < 0 || bg > 15) throw Failure(failure::badValue);
    // Backgrounds 8-15 act as 0-7.
    screen_.setColour({static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg & 7)});
}

void Console::moveCursor(int row, int col) {
    if (row < 1 || row > Screen::rows || col < 1 || col > Screen::cols) throw Failure(failure::badValue);
    screen_.moveCursor({row, col});
}

void Console::writeText(std::string_view text) {
    checkBreak();
    // The fit rule: a text that does not fit into the rest of the row starts on the next one.
    if (screen_.cursor().col - 1 + static_cast<long>(text.size()) > Screen::cols) screen_.endLine();
    for (const char c : text) writeChar(static_cast<std::uint8_t>(c));
}

void Console::writeChar(std::uint8_t ch) {
    switch (ch) {
        case 0:
            screen_.put(' ');
            break;
        case 7:
            host_.beep();
            break;
        case 9: {
            // Tab stops at columns 9, 17, ... 73; from column 73 on, to the next row.
            const int stop = ((screen_.cursor().col - 1) / 8 + 1) * 8 + 1;
            if (stop > Screen::cols) {
                do screen_.put(' ');
                while (screen_.cursor().col != 1);
            } else {
                while (screen_.cursor().col < stop) screen_.put(' ');
            }
            break;
        }
        case 10:
        case 13:
            screen_.endLine();
            break;
        case 11:
            screen_.moveCursor({1, 1});
            break;
        case 12:
            screen_.clear();
            break;
        case 28:
            screen_.cursorRight();
            break;
        case 29:
            screen_.cursorLeft();
            break;
        case 30:
            screen_.cursorUp();
            break;
        case 31:
            screen_.cursorDown();
            break;
        default:
            screen_.put(ch);
    }
}

void Console::endLine() { screen_.endLine(); }

void Console::writeNumber(std::int64_t value) { writeText(numberText(value)); }

void Console::checkBreak() {
    if (!host_.breakRequested()) return;
    while (host_.pollKey()) {
    }
    endProgram();
}

void Console::present() { host_.present(screen_); }

KeyText Console::pollKey() {
    auto key = host_.pollKey();
    if (!key) return {};
    checkBreak();
    return *key;
}

KeyText Console::readKey() {
    present();
    // A break request waits for the next key, as it does for a program that polls.
    KeyText key = *host_.waitKey(false);
    checkBreak();
    return key;
}

KeyText Console::waitForKey() {
    // Keys typed before the call never count: drain the queue, then block.
    while (!pollKey().empty()) {
    }
    return readKey();
}

void Console::eraseBack() {
    screen_.cursorLeft();
    screen_.overwrite(' ');
}

std::string Console::askLine(std::string_view prompt) {
    checkBreak();
    for (const char c : prompt) writeChar(static_cast<std::uint8_t>(c));
    screen_.setCursorVisible(true);

    std::string line;
    for (;;) {
        present();
        const auto key = host_.waitKey(true);
        checkBreak();  // set while waiting, or woken by the break key
        if (!key) continue;
        if (isPrintable(*key)) {
            if (line.size() < maxLine) {
                line += (*key)[0];
                screen_.put(static_cast<std::uint8_t>((*key)[0]));
            }
        } else if (*key == keys::backspace || *key == keys::left) {
            if (!line.empty()) {
                line.pop_back();
                eraseBack();
            }
        } else if (*key == keys::escape) {
            for (; !line.empty(); line.pop_back()) eraseBack();
        } else if (*key == keys::enter) {
            break;
        }
    }
    screen_.setCursorVisible(false);
    screen_.endLine();
    return line;
}

void Console::beep() { host_.beep(); }

void Console::pause(double seconds) {
    present();
    // Rounded to the nearest tick without libm; a negative time gives no ticks.
    const auto ticks = static_cast<long>(seconds * tickHz + 0.5);
    if (ticks <= 0) return;
    // The first tick ends at the clock's next step, so the wait is at most one tick short.
    const double startTick = std::floor(host_.now() * tickHz);
    host_.sleepUntil((startTick + static_cast<double>(ticks)) / tickHz);
}

}  // namespace corvane
