#include "support/pty/emulated_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include "console/utf8.h"

namespace corvane::pty {

namespace {

// ANSI colour order (red = 1, blue = 4) to the DOS order (blue = 1, red = 4).
int dosFromAnsi(int ansi) {
    // Swaps the red and blue bits and keeps green: 1 becomes 4, and 3 becomes 6.
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Default colours, palette entries above 15 and RGB values have no DOS equivalent and give -1.
    if (ansi < 0 || ansi > 15) return -1;
    // The brightness bit is carried over unchanged, so ANSI 9 becomes 4 | 8 = 12.
    return order[ansi & 7] | (ansi & 8);
}

int colourOf(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    // The extra bit above the 24 colour bits keeps RGB values apart from palette indexes: RGB
    // black is 0x1000000, not 0.
    return 0x1000000 | (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

// One string per code point (one per cell: every glyph the program shows is
// one cell wide).
std::vector<std::string> codePoints(std::string_view utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, so the text must be well-formed UTF-8. A sequence
        // cut off at the end is taken as far as it goes.
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// Reads errno, so it must directly follow the call that failed.
[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int cols) : rows_(rows), cols_(cols), emulatorOutput_(&answers_) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) fail("openpty");
    // Keeps both descriptors out of programs started by exec. A dup of the slave doesn't inherit
    // the flag and so survives in the child.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // pump reads until nothing is left; on a blocking master that last read would hang.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Taken before any program runs on the terminal, as the state to compare later modes with.
    tcgetattr(slave_, &initialModes_);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    // libvterm stores this pointer, so the object must stay at its address while the emulator
    // lives.
    vterm_output_set_callback(vt_, &EmulatedTerminal::onOutput, this);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    // Without this the emulator ignores mode 1049, and a last screen that
    // the program left only on the alternate screen would seem to stay.
    vterm_screen_enable_altscreen(screen_, 1);
    // Static because libvterm keeps a pointer to the table instead of copying it.
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = &EmulatedTerminal::onMoveCursor,
        .settermprop = &EmulatedTerminal::onTermProp,
        .bell = &EmulatedTerminal::onBell,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Comes after the callbacks are set, so that properties reported during the reset reach them.
    vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
    hangUp();
    if (vt_ != nullptr) vterm_free(vt_);
}

void EmulatedTerminal::closeSlave() {
    // The -1 makes a second call harmless and tells currentModes that there is nothing left to
    // ask.
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
}

// Closing the master is what the program experiences as a hang-up. Afterwards send drops its bytes
// and pump only sleeps.
void EmulatedTerminal::hangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    closeSlave();
}

// Returns all zeros once the slave is closed.
termios EmulatedTerminal::currentModes() const {
    termios modes{};
    if (slave_ >= 0) tcgetattr(slave_, &modes);
    return modes;
}

int EmulatedTerminal::onMoveCursor(VTermPos, VTermPos, int visible, void* user) {
    static_cast<EmulatedTerminal*>(user)->cursorVisible_ = visible != 0;
    return 1;
}

int EmulatedTerminal::onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<EmulatedTerminal*>(user);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
        self->cursorVisible_ = value->boolean != 0;
        break;
    case VTERM_PROP_ALTSCREEN:
        self->altScreen_ = value->boolean != 0;
        break;
    case VTERM_PROP_TITLE:
        // Counts every report, even one that sets the same title again.
        ++self->titleChanges_;
        self->title_ = value->string != nullptr ? value->string : "";
        break;
    default:
        break;
    }
    return 1;
}

int EmulatedTerminal::onBell(void* user) {
    ++static_cast<EmulatedTerminal*>(user)->bells_;
    return 1;
}

void EmulatedTerminal::onOutput(const char* bytes, size_t length, void* user) {
    // The terminal's answers to the program's queries are kept and sent once
    // libvterm has returned: sending may read, and reading feeds libvterm,
    // which must not be fed from inside its own callback.
    static_cast<EmulatedTerminal*>(user)->emulatorOutput_->append(bytes, length);
}

// Writes may be partial, so the loop drops what was accepted and goes on. Any error but a full or
// interrupted write abandons the rest silently.
void EmulatedTerminal::send(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The program is not reading. Its output may be what it waits
            // on, so read that meanwhile.
            pump(std::chrono::milliseconds(1));
        } else {
            return;
        }
    }
}

// Diverts the emulator's output for one call, so the key's bytes are returned and not sent. Asking
// libvterm respects the modes the program has set: cursor up is ESC [ A or, in application mode,
// ESC O A.
std::string EmulatedTerminal::keyBytes(VTermKey key, VTermModifier modifier) {
    std::string bytes;
    emulatorOutput_ = &bytes;
    vterm_keyboard_key(vt_, key, modifier);
    emulatorOutput_ = &answers_;
    return bytes;
}

std::size_t EmulatedTerminal::pump(std::chrono::microseconds wait) {
    if (master_ < 0) {
        std::this_thread::sleep_for(wait);
        return 0;
    }
    pollfd fd{master_, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(wait.count() / 1000000), static_cast<long>(wait.count() % 1000000) * 1000};
    if (ppoll(&fd, 1, &timeout, nullptr) <= 0) return 0;
    std::size_t got = 0;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        // When the bytes came, before the emulator takes its time over them.
        lastRead_ = Clock::now();
        got += static_cast<std::size_t>(n);
        output_.append(buffer, static_cast<std::size_t>(n));
        vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    }
    vterm_screen_flush_damage(screen_);
    if (!answers_.empty()) send(std::exchange(answers_, {}));
    return got;
}

WaitResult EmulatedTerminal::waitFor(const TerminalPredicate& ready, Millis quiet, Millis timeout,
                                     const std::function<bool()>& ended) {
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    WaitResult result;
    result.lastOutput = start;
    bool reached = false;
    if (pump(std::chrono::microseconds(0)) > 0) result.lastOutput = lastRead_;
    for (;;) {
        const auto now = Clock::now();
        const bool holds = ready(*this);
        reached = reached || holds;
        if (holds && now - result.lastOutput >= quiet) {
            result.outcome = WaitResult::Settled;
            return result;
        }
        if (now >= deadline) {
            result.outcome = reached ? WaitResult::KeptChanging : WaitResult::TimedOut;
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
        if (pump(std::min<std::chrono::microseconds>(left, Millis(2))) > 0) {
            result.lastOutput = lastRead_;
        } else if (!holds && ended && ended()) {
            // Gone and drained: nothing will change any more.
            if (pump(Millis(20)) > 0) {
                result.lastOutput = lastRead_;
            } else if (!ready(*this)) {
                result.outcome = WaitResult::Ended;
                return result;
            }
        }
    }
}

void EmulatedTerminal::settle(Millis quiet, Millis limit) {
    const auto deadline = Clock::now() + limit;
    auto quietSince = Clock::now();
    while (Clock::now() < deadline && Clock::now() - quietSince < quiet) {
        if (pump(Millis(5)) > 0) quietSince = lastRead_;
    }
}

// Returns just the bytes since the previous call; output_ itself keeps the whole record.
std::string EmulatedTerminal::takeOutput() {
    std::string out = output_.substr(taken_);
    taken_ = output_.size();
    return out;
}

void EmulatedTerminal::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    // The emulator is resized before the pty: the size change there signals the program, and its
    // redraw must meet an emulator that already has the new size.
    vterm_set_size(vt_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

// Goes straight to the emulator, so neither the program nor the output record notices. What
// appears afterwards was really drawn again.
void EmulatedTerminal::wipeScreen() {
    // Save the cursor and pen, erase, restore: the program's idea of the
    // cursor stays right, only the cells are gone.
    static constexpr char wipe[] = "\x1b" "7\x1b[2J\x1b" "8";
    // The literal is split because a digit right after \x1b would be read as part of the hex
    // escape. The subtraction leaves out the terminating zero.
    vterm_input_write(vt_, wipe, sizeof wipe - 1);
    vterm_screen_flush_damage(screen_);
}

Cell EmulatedTerminal::cell(int row, int col) const {
    Cell out;
    // Positions off the screen give an empty cell, which lets the text functions below run past
    // the edge.
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return out;
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    out.glyph = c.chars[0];
    // A cell may hold a base character and combining marks; all go into the text, while glyph has
    // just the first.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(out.text, c.chars[i]);
    out.ansiFg = colourOf(c.fg, true);
    out.ansiBg = colourOf(c.bg, false);
    out.bold = c.attrs.bold != 0;
    out.blink = c.attrs.blink != 0;
    out.reverse = c.attrs.reverse != 0;
    out.underline = c.attrs.underline != 0;
    out.fg = dosFromAnsi(out.ansiFg);
    // Bold counts as bright for the eight dark colours: bold red is 4 + 8 = 12. A colour that is
    // already bright stays as it is.
    if (out.fg >= 0 && out.fg < 8 && out.bold) out.fg += 8;
    out.bg = dosFromAnsi(out.ansiBg);
    return out;
}

Snapshot EmulatedTerminal::snapshot() const {
    Snapshot s;
    s.rows = rows_;
    s.cols = cols_;
    // The cells are stored row by row, so row 2, column 1 of an 80-column screen is at index 80.
    s.cells.reserve(static_cast<std::size_t>(rows_ * cols_));
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c) s.cells.push_back(cell(r, c));
    const Position at = cursor();
    s.cursorRow = at.row;
    s.cursorCol = at.col;
    s.cursorVisible = cursorVisible_;
    return s;
}

std::string EmulatedTerminal::text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) {
        const std::string t = cell(row, c).text;
        // Cells never written have no text and count as blanks, so the columns stay aligned.
        out += t.empty() ? " " : t;
    }
    return out;
}

std::string EmulatedTerminal::rowText(int row) const { return text(row, 1, cols_); }

// Compares one code point per cell. Past the right edge cells read as blank, so trailing blanks
// match there.
bool EmulatedTerminal::showsAt(int row, int col, std::string_view utf8) const {
    int c = col;
    for (const std::string& expected : codePoints(utf8)) {
        std::string seen = cell(row, c++).text;
        if (seen.empty()) seen = " ";
        if (seen != expected) return false;
    }
    return true;
}

bool EmulatedTerminal::rowBlank(int row, int fromCol, int toCol) const {
    // 0 stands for the last column.
    if (toCol == 0) toCol = cols_;
    for (int c = fromCol; c <= toCol; ++c) {
        // A cell never written has no text; a blank one has a space.
        if (cell(row, c).text.find_first_not_of(' ') != std::string::npos) return false;
    }
    return true;
}

Position EmulatedTerminal::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(state_, &pos);
    // Converts libvterm's zero-based position to the one-based form used by the queries.
    return {pos.row + 1, pos.col + 1};
}

}  // namespace corvane::pty
