#pragma once

// The rules every host keeps, over any platform's primitives (platform.h):
//
// - A picture that has not changed since the last one (its cells, the
//   cursor and its visibility) is not drawn again.
// - Ctrl+L draws the whole window again; it never reaches the program.
// - A window smaller than 80 x 24 shows what fits with the size notice over
//   its bottom rows; once a picture is up, every key is refused there with
//   the beep, since nothing it did could be seen. A refused key still ends
//   the program when the break request is pending: the break acts at the
//   next key, at any size. The size is the window's as it is when the key is
//   taken, a pending change first; after a change the whole window is drawn
//   again, so a window grown again shows what it would have shown.
// - The end leaves the model's last screen readable with the cursor shown,
//   the shell's prompt on a row of its own; also when an exception went
//   past the console, with the last picture presented.

#include <memory>
#include <optional>

#include "console/host.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/platform.h"

namespace corvane {

class HostRules final : public Host {
public:
    // `platform` outlives the rules.
    explicit HostRules(Platform& platform);
    // Hands the screen back as close() does, if close() did not.
    ~HostRules() override;
    HostRules(const HostRules&) = delete;
    HostRules& operator=(const HostRules&) = delete;

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override;
    double now() override;
    void sleepUntil(double until) override;
    void close(const Screen& screen) override;

private:
    void followWindow();
    void draw();
    std::optional<KeyText> decide(KeyText key);
    void handBack(const Screen& last);

    Platform& platform_;
    WindowSize size_;
    // The screen last presented: what a repaint draws and what is handed
    // back after an exception, when the console is gone.
    Screen model_;
    // The model with the size notice, while the window is too small; on the
    // heap, since it is needed only then.
    std::unique_ptr<Screen> noticed_;
    bool presented_ = false;
    bool wholeNeeded_ = false;
    bool closed_ = false;
};

}  // namespace corvane
