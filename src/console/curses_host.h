#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host.h"
#include "key_text.h"
#include "screen.h"

namespace corvane {

// Whether the program can run here: standard input and output are both
// terminals, of a type the terminal database knows and that can move the
// cursor. If not, `why` says what is wrong in one line.
bool terminalUsable(std::string& why);

// The console's host on a real terminal, through ncursesw. Only Ctrl+C stays
// a signal (the break request); Ctrl+S, Ctrl+Q, Ctrl+Z and Ctrl+\ are plain
// keys. A hang-up or SIGTERM ends the program: the waits and pollKey throw
// ProgramEnd{129} or ProgramEnd{143}. Resizing the window and Ctrl+L paint
// the whole screen again and reach the program as no key.
class CursesHost : public Host {
public:
    // Takes the terminal over. Call terminalUsable first.
    CursesHost();
    // Hands the terminal back as it was if close() did not.
    ~CursesHost() override;
    CursesHost(const CursesHost&) = delete;
    CursesHost& operator=(const CursesHost&) = delete;

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override;
    double now() override;
    void sleepUntil(double until) override;
    // Restores the terminal's modes and leaves the screen's last picture on
    // the terminal's normal screen, the cursor shown where the model has it.
    void close(const Screen& screen) override;

private:
    struct Terminal;
    std::unique_ptr<Terminal> terminal_;
};

// A key code of the terminal library (KEY_UP, KEY_F(1) ...) as a key text;
// nothing for a key the console does not know, which is dropped.
std::optional<KeyText> keyTextForCode(int cursesKeyCode);

}  // namespace corvane
