// The console platform on a real console (tests/windows/in_console gives
// this program one), under the host rules as the program runs it: what the
// window shows, keys from key records, the waits and what wakes them, the
// window too small and grown again, the hand-back.

#include "windows/console_platform.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/host_rules.h"
#include "support/screen_image.h"
#include "windows/console_cells.h"
#include "windows/console_events.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

void write(Screen& s, int row, int col, std::string_view text, Colour colour) {
    s.setColour(colour);
    s.moveCursor({row, col});
    for (const char b : text) s.put(static_cast<std::uint8_t>(b));
}

KEY_EVENT_RECORD keyRecord(WORD vk, wchar_t ch, bool down = true, WORD repeat = 1) {
    KEY_EVENT_RECORD k{};
    k.bKeyDown = down ? TRUE : FALSE;
    k.wRepeatCount = repeat;
    k.wVirtualKeyCode = vk;
    k.uChar.UnicodeChar = ch;
    return k;
}

// The platform and the rules over it, as the program makes them.
struct Hosted {
    Hosted(HANDLE in, HANDLE out, ConsoleEvents& events, std::function<void()> tone)
        : platform(in, out, events, std::move(tone)) {}
    ConsolePlatform platform;
    HostRules rules{platform};
};

class ConsoleHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(in, INVALID_HANDLE_VALUE) << "no console: run through tests/windows/in_console";
        ASSERT_NE(out, INVALID_HANDLE_VALUE);
        FlushConsoleInputBuffer(in);
        setSize(80, 25);
        // Whatever an earlier test left, in a colour the program never uses.
        DWORD done = 0;
        FillConsoleOutputCharacterW(out, L'.', 80 * 25, COORD{0, 0}, &done);
        FillConsoleOutputAttribute(out, 0x1E, 80 * 25, COORD{0, 0}, &done);
        SetConsoleTextAttribute(out, 0x1E);
        SetConsoleMode(in, userMode);
        const CONSOLE_CURSOR_INFO cursor{40, TRUE};
        SetConsoleCursorInfo(out, &cursor);
    }
    void TearDown() override {
        if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    }

    // The window first small enough for both sizes, then the buffer.
    void setSize(SHORT cols, SHORT rows) {
        const SMALL_RECT tiny{0, 0, 9, 4};
        SetConsoleWindowInfo(out, TRUE, &tiny);
        ASSERT_TRUE(SetConsoleScreenBufferSize(out, COORD{cols, rows}));
        const SMALL_RECT whole{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
        SetConsoleWindowInfo(out, TRUE, &whole);
        FlushConsoleInputBuffer(in);
    }

    void type(std::vector<KEY_EVENT_RECORD> keys) {
        std::vector<INPUT_RECORD> records;
        for (const KEY_EVENT_RECORD& k : keys) {
            INPUT_RECORD r{};
            r.EventType = KEY_EVENT;
            r.Event.KeyEvent = k;
            records.push_back(r);
        }
        DWORD written = 0;
        ASSERT_TRUE(WriteConsoleInputW(in, records.data(), static_cast<DWORD>(records.size()), &written));
    }

    // What the window shows, as a golden screen reads it.
    test::ScreenImage shown() {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(out, &info);
        CONSOLE_CURSOR_INFO cursor{};
        GetConsoleCursorInfo(out, &cursor);
        const int cols = info.srWindow.Right - info.srWindow.Left + 1;
        const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        std::vector<CHAR_INFO> cells(static_cast<std::size_t>(cols * rows));
        SMALL_RECT region = info.srWindow;
        ReadConsoleOutputW(out, cells.data(), COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                           &region);
        return test::imageOfCells(cells, cols,
                                  Position{info.dwCursorPosition.Y - info.srWindow.Top + 1,
                                           info.dwCursorPosition.X - info.srWindow.Left + 1},
                                  cursor.bVisible != 0);
    }

    std::wstring rowText(int row) {
        std::vector<wchar_t> text(80);
        DWORD read = 0;
        ReadConsoleOutputCharacterW(out, text.data(), 80, COORD{0, static_cast<SHORT>(row - 1)}, &read);
        return std::wstring(text.data(), read);
    }

    DWORD inputMode() {
        DWORD mode = 0;
        GetConsoleMode(in, &mode);
        return mode;
    }

    bool tonesReach(int n) {
        for (int i = 0; i < 100 && tones.load() < n; ++i) std::this_thread::sleep_for(10ms);
        return tones.load() == n;
    }

    // A console as a user's shell leaves it: line input with echo, the mouse.
    static constexpr DWORD userMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                      ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE |
                                      ENABLE_EXTENDED_FLAGS;

    HANDLE in = openConsole(L"CONIN$");
    HANDLE out = openConsole(L"CONOUT$");
    ConsoleEvents events;
    std::atomic<int> tones{0};
    std::function<void()> tone = [this] { ++tones; };
};

Screen frame() {
    Screen s;
    s.clear();
    write(s, 1, 20, "Corvane Editor ", {12, 0});
    write(s, 6, 1, "1.  Record ", {14, 0});
    write(s, 6, 12, " 0 ", {13, 0});
    write(s, 21, 25, "[S]ave", {11, 0});
    s.moveCursor({22, 1});
    return s;
}

constexpr const char* frameScreen = R"(
                   {r:Corvane Editor }




{y:1.  Record }{m: 0 }














                        {c:[S]ave}
cursor 22,1 hidden
)";

TEST_F(ConsoleHostTest, TheModelIsDrawnCellForCellAndTheLastPictureStaysAfterTheEnd) {
    Hosted hosted(in, out, events, tone);
    HostRules& host = hosted.rules;
    const DWORD input = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT |
                        ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    EXPECT_EQ(inputMode() & input, static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT))
        << "key records and buffer sizes, Ctrl+C as an event; no echo, no line input, no mouse, no VT input";
    Screen model = frame();
    host.present(model);
    EXPECT_TRUE(test::screenIs(shown(), frameScreen, test::programColours, test::Blanks::ByColour));

    // A question: one row changes, the cursor shows behind it.
    write(model, 22, 1, "Enter score: ", {15, 0});
    model.setCursorVisible(true);
    host.present(model);
    std::string asked = frameScreen;
    asked.replace(asked.find("cursor 22,1 hidden"), std::string::npos, "{w:Enter score: }\ncursor 22,14 shown\n");
    EXPECT_TRUE(test::screenIs(shown(), asked, test::programColours, test::Blanks::ByColour));

    host.close(model);
    EXPECT_EQ(inputMode(), userMode) << "the input mode as it was";
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(out, &cursor);
    EXPECT_EQ(cursor.dwSize, 40u) << "the cursor's size as it was";
    EXPECT_TRUE(cursor.bVisible);
    // The picture stays; the cursor went to the start of the next row, so
    // that a shell's prompt starts a row of its own.
    std::string left = asked;
    left.replace(left.find("cursor 22,14 shown"), std::string::npos, "cursor 23,1 shown\n");
    EXPECT_TRUE(test::screenIs(shown(), left, test::programColours, test::Blanks::ByColour));
}

TEST_F(ConsoleHostTest, AnExceptionPastTheConsoleStillHandsItBack) {
    {
        Hosted hosted(in, out, events, tone);
        HostRules& host = hosted.rules;
        host.present(frame());
    }
    EXPECT_EQ(inputMode(), userMode);
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(out, &cursor);
    EXPECT_TRUE(cursor.bVisible);
    EXPECT_EQ(rowText(1).substr(19, 14), L"Corvane Editor");
}

TEST_F(ConsoleHostTest, KeysComeFromKeyDownRecordsInOrder) {
    Hosted hosted(in, out, events, tone);
    HostRules& host = hosted.rules;
    host.present(frame());
    type({keyRecord(VK_SHIFT, 0), keyRecord('A', L'A'), keyRecord('A', L'A', false), keyRecord(VK_SHIFT, 0, false),
          keyRecord('X', L'x', true, 3), keyRecord(VK_ESCAPE, 0), keyRecord(VK_UP, 0), keyRecord(VK_F12, 0)});
    std::string got;
    while (const auto key = host.pollKey()) got += keyName(*key) + " ";
    EXPECT_EQ(got, "A x x x <esc> <up> <f12> ") << "a held key's repeats count, releases and Shift do not";
    EXPECT_EQ(host.pollKey(), std::nullopt);
    host.close(frame());
}

TEST_F(ConsoleHostTest, AWaitBlocksUntilAKeyComesAndABreakWakesIt) {
    Hosted hosted(in, out, events, tone);
    HostRules& host = hosted.rules;
    host.present(frame());
    const auto started = std::chrono::steady_clock::now();
    std::thread typist([this] {
        std::this_thread::sleep_for(150ms);
        type({keyRecord('S', L's')});
    });
    EXPECT_EQ(host.waitKey(true), KeyText("s"));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 140ms);
    typist.join();

    // Ctrl+C, as the control handler notes it on a thread of its own. (The
    // handler itself is driven by a real Ctrl+C in the end-to-end tests:
    // an event generated here is sometimes lost while wine's services start.)
    std::thread breaker([this] {
        std::this_thread::sleep_for(100ms);
        events.note(CTRL_C_EVENT);
    });
    EXPECT_EQ(host.waitKey(true), std::nullopt);
    EXPECT_TRUE(host.breakRequested());
    breaker.join();
    // A wait that does not wake on the break still takes the next key.
    type({keyRecord('A', L'a')});
    EXPECT_EQ(host.waitKey(false), KeyText("a"));
    host.close(frame());
}

TEST_F(ConsoleHostTest, TheConsoleClosingEndsTheProgramAtItsWait) {
    for (const DWORD event : {static_cast<DWORD>(CTRL_CLOSE_EVENT), static_cast<DWORD>(CTRL_SHUTDOWN_EVENT)}) {
        ConsoleEvents ending;
        Hosted hosted(in, out, ending, tone);
        HostRules& host = hosted.rules;
        host.present(frame());
        std::thread closer([&] {
            std::this_thread::sleep_for(100ms);
            ending.note(event);  // as the handler does, on a thread of its own
        });
        try {
            host.waitKey(false);
            ADD_FAILURE() << "the wait returned";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, event == CTRL_CLOSE_EVENT ? 129 : 143);
        }
        closer.join();
        EXPECT_THROW(host.sleepUntil(host.now() + 10), ProgramEnd) << "the pause ends too";
        host.close(frame());
        EXPECT_EQ(inputMode(), userMode);
    }
}

TEST_F(ConsoleHostTest, ThePauseWaitsOnTheClockAndKeepsTheKeysTypedMeanwhile) {
    Hosted hosted(in, out, events, tone);
    HostRules& host = hosted.rules;
    host.present(frame());
    std::thread typist([this] {
        std::this_thread::sleep_for(50ms);
        type({keyRecord('A', L'a')});
    });
    const double started = host.now();
    host.sleepUntil(started + 0.3);
    EXPECT_GE(host.now() - started, 0.3);
    EXPECT_LT(host.now() - started, 0.6);
    typist.join();
    EXPECT_EQ(host.pollKey(), KeyText("a"));
    host.close(frame());
}

TEST_F(ConsoleHostTest, ATooSmallWindowShowsTheNoticeAndRefusesKeysUntilItGrows) {
    setSize(70, 20);
    Hosted hosted(in, out, events, tone);
    HostRules& host = hosted.rules;
    const Screen model = frame();
    host.present(model);
    EXPECT_EQ(rowText(20).substr(0, 56), L"Needs a window of at least 80 x 24; this one is 70 x 20.");
    EXPECT_FALSE(shown().cursorVisible);

    type({keyRecord('S', L's'), keyRecord('L', L'\f')});
    EXPECT_EQ(host.pollKey(), std::nullopt) << "S is refused, Ctrl+L repaints";
    EXPECT_TRUE(tonesReach(1)) << "one beep for the refused key";

    // The buffer grows: the whole screen comes back, the notice goes.
    ASSERT_TRUE(SetConsoleScreenBufferSize(out, COORD{80, 25}));
    const SMALL_RECT whole{0, 0, 79, 24};
    SetConsoleWindowInfo(out, TRUE, &whole);
    type({keyRecord('S', L's')});
    EXPECT_EQ(host.pollKey(), KeyText("s"));
    EXPECT_TRUE(test::screenIs(shown(), frameScreen, test::programColours, test::Blanks::ByColour));
    EXPECT_EQ(tones.load(), 1);
    host.close(model);
}

}  // namespace
}  // namespace corvane
