#pragma once

// The browser page's primitives for the host rules: the screen drawn into
// the page's #screen element, keys from its keydown events, the beep through
// Web Audio, the waits through Asyncify. The page's script (page.js) holds
// the other half of each.

#include <optional>

#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/beep_queue.h"
#include "hosting/platform.h"

namespace corvane {

// The page's window is always 80 x 25: the page scales the screen to fit
// whatever the browser's window is, so the window never changes and never
// loses what was drawn. A picture drawn goes into the page when the program
// next waits, in one update of the rows that changed since the page last
// showed one: pictures that a queued key makes stale at once are never
// shown. While it waits for a key the page runs no timer. A page that starts
// another run meanwhile ends this one at its next wait (ProgramEnd{0}).
class PagePlatform final : public Platform {
public:
    PagePlatform() = default;
    PagePlatform(const PagePlatform&) = delete;
    PagePlatform& operator=(const PagePlatform&) = delete;

    bool windowChanged() override { return false; }
    WindowSize windowSize() const override { return {}; }
    void draw(const Screen& picture, bool whole) override;
    std::optional<KeyText> next(Awaited awaited, double until) override;
    bool breakRequested() const override;
    void sound() override;
    double now() override;
    // Leaves the last picture in the page, the cursor shown where it has it.
    void handBack(const Screen& last, bool newRow) override;

private:
    // Puts the picture drawn last into the page, if it differs from what
    // the page shows.
    void show();

    Screen drawn_;
    Screen shown_;
    bool pending_ = false;
    bool wholePending_ = true;  // the page's rows hold nothing of this run yet
    BeepQueue beeps_;
};

}  // namespace corvane
