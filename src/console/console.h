#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/host.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "console/text_format.h"

namespace corvane {

// The program's only channel to the user: the screen model, the keyboard
// through the host, the beep and the timed pause. Out-of-range arguments are
// failure 5; a break request ends the program at the points named below.
class Console {
public:
    static constexpr int maxLine = 255;      // characters askLine takes
    static constexpr double tickHz = 18.2065;  // the clock behind pause

    explicit Console(Host& host) : host_(host) {}

    // Colour 7 on 0, cursor hidden. The screen's content is not relied on.
    void openConsole();
    // Lets a beep finish, shows the cursor, hands the screen back as it is.
    void closeConsole();

    void clearScreen();
    void setColour(int fg, int bg);
    void moveCursor(int row, int col);
    // Writes bytes at the cursor; control codes 0, 7, 9, 10-13, 28-31 act.
    // Checks the break request first.
    void writeText(std::string_view text);
    void endLine();
    void writeNumber(std::int64_t value);

    // Non-blocking: a key text, or empty when nothing is waiting. Checks the
    // break request when about to hand out a key.
    KeyText pollKey();
    // Blocks for the next key (never empty); break as pollKey.
    KeyText readKey();
    // One fresh key: every key typed before the call is discarded first,
    // then it blocks as readKey.
    KeyText waitForKey();
    // Prompt, then one edited line of up to 255 printable characters; Enter ends it.
    std::string askLine(std::string_view prompt);

    void beep();
    void pause(double seconds);

    const Screen& screen() const { return screen_; }

private:
    void writeChar(std::uint8_t ch);
    void eraseBack();
    void checkBreak();
    void present();

    Host& host_;
    Screen screen_;
};

}  // namespace corvane
