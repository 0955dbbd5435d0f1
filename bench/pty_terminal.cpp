/*
 * Keeps the parent's end of a pseudo-terminal: send writes to the master, and pump reads what
 * comes back and feeds it to libvterm, whose screen snapshot, rowText and dump then read. The
 * callbacks only note the cursor's visibility and queue answers, which pump sends afterwards.
 * After construction the picture advances only inside pump, which send and waitSettled also call.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace corvane::bench {

namespace {

// The default test comes first because a default colour also carries an index or RGB value. The
// bit above the 24 colour bits keeps RGB apart from indexes: black gives 0x1000000, not 0, and
// 255, 128, 0 gives 0x1FF8000.
int colourOf(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return 0x1000000 | (c.rgb.red << 16) | (c.rgb.green << 8) | c.rgb.blue;
}

}  // namespace

PtyTerminal::PtyTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    // Close-on-exec keeps the master out of the child. Non-blocking mode lets pump's read loop end
    // once the input is drained, and send notice a full buffer, instead of hanging.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &PtyTerminal::onOutput, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    // Static because libvterm keeps the pointer, not a copy.
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = &PtyTerminal::onMoveCursor,
        .settermprop = &PtyTerminal::onTermProp,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (vt_ != nullptr) vterm_free(vt_);
}

// While this process holds the slave open, the master sees no hang-up when the child ends. The -1
// makes a second call, and the destructor, skip it.
void PtyTerminal::closeSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
}

int PtyTerminal::onTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<PtyTerminal*>(user)->cursorVisible_ = value->boolean != 0;
    return 1;
}

int PtyTerminal::onMoveCursor(VTermPos, VTermPos, int visible, void* user) {
    static_cast<PtyTerminal*>(user)->cursorVisible_ = visible != 0;
    return 1;
}

void PtyTerminal::onOutput(const char* bytes, std::size_t length, void* user) {
    // The terminal's answers to the program's queries. Sent once libvterm has
    // returned: sending may read, and reading feeds libvterm, which must not
    // be fed from inside its own callback.
    static_cast<PtyTerminal*>(user)->answers_.append(bytes, length);
}

// A full buffer is met by reading: the program may itself be stuck writing output and so not take
// its input. Any other failure ends the call with the rest unsent.
void PtyTerminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pump(std::chrono::milliseconds(1));
        } else {
            return;
        }
    }
}

// `wait` bounds only the wait for the first byte; after that, reading goes on until nothing is
// left. 0 means a time-out, a failed or interrupted wait, or nothing read.
std::size_t PtyTerminal::pump(std::chrono::microseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    timespec timeout{static_cast<time_t>(wait.count() / 1000000), static_cast<long>(wait.count() % 1000000) * 1000};
    if (ppoll(&fd, 1, &timeout, nullptr) <= 0) return 0;
    std::size_t got = 0;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        output_.append(buffer, static_cast<std::size_t>(n));
        vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
    }
    vterm_screen_flush_damage(screen_);
    bytes_ += got;
    if (!answers_.empty()) {
        // Emptied before sending, because send may call pump again, which would otherwise send the
        // same answers twice.
        const std::string answers = std::exchange(answers_, {});
        send(answers);
    }
    return got;
}

PtyTerminal::Settled PtyTerminal::waitSettled(const std::function<bool(const PtyTerminal&)>& ready, Millis quiet,
                                              Millis timeout) {
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    Settled result;
    result.lastOutput = start;
    for (;;) {
        const auto now = Clock::now();
        // Quiet counts from the call at the earliest, even if the screen is already right. With 50
        // ms of quiet and the last output at 12 ms, this succeeds at about 62 ms and reports 12.
        if (ready(*this) && now - result.lastOutput >= quiet) {
            result.ok = true;
            return result;
        }
        if (now >= deadline) return result;
        if (pump(std::chrono::milliseconds(2)) > 0) result.lastOutput = Clock::now();
    }
}

Snapshot PtyTerminal::snapshot() const {
    Snapshot s;
    s.rows = rows_;
    s.cols = cols_;
    s.cells.resize(static_cast<std::size_t>(rows_ * cols_));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
            CellState& out = s.cells[static_cast<std::size_t>(r * cols_ + c)];
            // Only the cell's first code point is kept; combining characters are dropped.
            out.ch = cell.chars[0];
            out.fg = colourOf(cell.fg, true);
            out.bg = colourOf(cell.bg, false);
            out.bold = cell.attrs.bold != 0;
            out.blink = cell.attrs.blink != 0;
            out.reverse = cell.attrs.reverse != 0;
            out.underline = cell.attrs.underline != 0;
        }
    }
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    s.cursorRow = pos.row + 1;
    s.cursorCol = pos.col + 1;
    s.cursorVisible = cursorVisible_;
    return s;
}

std::string PtyTerminal::rowText(int row) const {
    std::string text;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, c}, &cell);
        const std::uint32_t ch = cell.chars[0];
        text += ch == 0 ? ' ' : (ch < 128 ? static_cast<char>(ch) : '?');
    }
    return text;
}

// Looks at characters only, so a row of coloured blanks counts as blank.
bool PtyTerminal::rowBlank(int row) const { return rowText(row).find_first_not_of(' ') == std::string::npos; }

std::string PtyTerminal::dump() const {
    std::string out;
    for (int r = 1; r <= rows_; ++r) out += "|" + rowText(r) + "|\n";
    return out;
}

}  // namespace corvane::bench
