#include "web/page_platform.h"

#include <emscripten.h>

#include <string>

#include "console/failure.h"
#include "web/row_markup.h"

// The page's half of each primitive (page.js keeps `corvanePage`).

// The rows given, one line each (an empty line for a row that stays), and
// the cursor.
EM_JS(void, corvane_page_show, (const char* rows, int cursorRow, int cursorCol, int cursorVisible), {
    corvanePage.show(UTF8ToString(rows), cursorRow, cursorCol, cursorVisible);
});
// The next key text typed into `out` (at most 2 bytes), its length, or 0.
EM_JS(int, corvane_page_take_key, (char* out), { return corvanePage.takeKey(out); });
EM_JS(int, corvane_page_break_requested, (), { return corvanePage.breakRequested ? 1 : 0; });
// Whether the page has started another run, which ends this one.
EM_JS(int, corvane_page_superseded, (), { return corvanePage.superseded() ? 1 : 0; });
// Until a key comes (awaited 0), a key or the break (1), or only until
// `seconds` have passed (2); `seconds` may be Infinity.
EM_ASYNC_JS(void, corvane_page_wait, (int awaited, double seconds), {
    await corvanePage.wait(awaited, seconds);
});
EM_JS(double, corvane_page_now, (), { return performance.now() / 1000; });
// The sound's own clock, on which the beeps are placed.
EM_JS(double, corvane_page_sound_now, (), { return corvanePage.soundNow(); });
EM_JS(void, corvane_page_tone, (double start, double length), { corvanePage.tone(start, length); });

namespace corvane {

void PagePlatform::draw(const Screen& picture, bool whole) {
    drawn_ = picture;
    pending_ = true;
    wholePending_ = wholePending_ || whole;
}

void PagePlatform::show() {
    if (!pending_) return;
    pending_ = false;
    std::string rows;
    bool changed = wholePending_;
    for (int row = 1; row <= Screen::rows; ++row) {
        bool same = !wholePending_;
        for (int col = 1; same && col <= Screen::cols; ++col) same = drawn_.at(row, col) == shown_.at(row, col);
        if (!same) {
            appendRowMarkup(rows, drawn_, row);
            changed = true;
        }
        if (row < Screen::rows) rows += '\n';
    }
    const bool cursorMoved = drawn_.cursor() != shown_.cursor() || drawn_.cursorVisible() != shown_.cursorVisible();
    wholePending_ = false;
    if (!changed && !cursorMoved) return;
    shown_ = drawn_;
    corvane_page_show(rows.c_str(), drawn_.cursor().row, drawn_.cursor().col, drawn_.cursorVisible() ? 1 : 0);
}

std::optional<KeyText> PagePlatform::next(Awaited awaited, double until) {
    for (;;) {
        if (corvane_page_superseded()) throw ProgramEnd{0};
        if (awaited != Awaited::Time) {
            char text[2];
            const int length = corvane_page_take_key(text);
            if (length > 0) return KeyText(text, static_cast<std::size_t>(length));
            if (awaited == Awaited::KeyOrBreak && breakRequested()) return std::nullopt;
        }
        const double left = until - now();
        if (left <= 0) return std::nullopt;
        show();
        corvane_page_wait(static_cast<int>(awaited), left);
        if (awaited == Awaited::Time) return std::nullopt;
    }
}

bool PagePlatform::breakRequested() const { return corvane_page_break_requested() != 0; }

void PagePlatform::sound() {
    if (const std::optional<double> start = beeps_.admit(corvane_page_sound_now())) {
        corvane_page_tone(*start, BeepQueue::length);
    }
}

double PagePlatform::now() { return corvane_page_now(); }

void PagePlatform::handBack(const Screen& last, bool) {
    draw(last, false);
    show();
}

}  // namespace corvane
