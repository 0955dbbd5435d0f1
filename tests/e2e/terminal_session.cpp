#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace corvane::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// ANSI colour order (red = 1, blue = 4) to the DOS order (blue = 1, red = 4).
int dosFromAnsi(int ansi) {
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (ansi < 0 || ansi > 15) return -1;
    return order[ansi & 7] | (ansi & 8);
}

int indexOf(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
    return colour.indexed.idx;
}

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Splits UTF-8 into one string per code point (one per cell here: every
// glyph the program shows is one cell wide).
std::vector<std::string> codePoints(std::string_view utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

TerminalSession::TerminalSession(SessionOptions options)
    : options_(std::move(options)), rows_(options_.rows), cols_(options_.cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) fail("openpty");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &initialModes_);

    // Everything the child needs is prepared before fork: only
    // async-signal-safe calls may follow it.
    std::vector<std::string> environment;
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    environment.push_back("HOME=" + options_.directory.string());
    environment.push_back("TERM=" + options_.term);
    environment.push_back("LANG=" + options_.locale);
    environment.push_back("LC_ALL=" + options_.locale);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{options_.binary};
    args.insert(args.end(), options_.arguments.begin(), options_.arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string directory = options_.directory.string();
    const bool controlling = options_.controllingTerminal;

    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        const int slave = dup(slave_);
        close(master_);
        if (controlling) {
            if (login_tty(slave) != 0) _exit(126);
        } else {
            setsid();
            for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
            close(slave);
        }
        if (chdir(directory.c_str()) != 0) _exit(126);
        // A test runner may have ignored or blocked signals; the program
        // starts with the defaults a shell would give it.
        for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGWINCH}) signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &TerminalSession::onOutput, this);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    // Without this the emulator ignores mode 1049, and a last screen that
    // the program left only on the alternate screen would seem to stay.
    vterm_screen_enable_altscreen(screen_, 1);
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = &TerminalSession::onMoveCursor,
        .settermprop = &TerminalSession::onTermProp,
        .bell = &TerminalSession::onBell,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
}

TerminalSession::~TerminalSession() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (vt_ != nullptr) vterm_free(vt_);
}

int TerminalSession::onMoveCursor(VTermPos, VTermPos, int visible, void* user) {
    static_cast<TerminalSession*>(user)->cursorVisible_ = visible != 0;
    return 1;
}

int TerminalSession::onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<TerminalSession*>(user);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
        self->cursorVisible_ = value->boolean != 0;
        break;
    case VTERM_PROP_ALTSCREEN:
        self->altScreen_ = value->boolean != 0;
        break;
    case VTERM_PROP_TITLE:
        ++self->titleChanges_;
        self->title_ = value->string != nullptr ? value->string : "";
        break;
    default:
        break;
    }
    return 1;
}

int TerminalSession::onBell(void* user) {
    ++static_cast<TerminalSession*>(user)->bells_;
    return 1;
}

void TerminalSession::onOutput(const char* bytes, size_t length, void* user) {
    auto* self = static_cast<TerminalSession*>(user);
    if (self->capturingKeys_) {
        self->keyCapture_.append(bytes, length);
    } else {
        // Answers to the program's queries go back as a terminal sends them.
        self->writeAll(std::string_view(bytes, length), false);
    }
}

void TerminalSession::writeAll(std::string_view bytes, bool readMeanwhile) {
    while (!bytes.empty() && master_ >= 0) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The program is not reading. Its output may be what it waits
            // on, so read that meanwhile, except from inside the emulator.
            if (readMeanwhile) {
                pump(5ms);
            } else {
                pollfd fd{master_, POLLOUT, 0};
                poll(&fd, 1, 5);
            }
        } else {
            return;
        }
    }
}

void TerminalSession::send(std::string_view bytes) { writeAll(bytes, true); }

std::string TerminalSession::keyBytes(VTermKey key, VTermModifier modifier) {
    capturingKeys_ = true;
    keyCapture_.clear();
    vterm_keyboard_key(vt_, key, modifier);
    capturingKeys_ = false;
    return keyCapture_;
}

void TerminalSession::sendKey(VTermKey key, VTermModifier modifier) { send(keyBytes(key, modifier)); }

bool TerminalSession::pump(Millis wait) {
    if (master_ < 0) {
        reap(false);
        if (!status_) std::this_thread::sleep_for(wait);
        reap(false);
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(wait.count()));
    bool got = false;
    if (ready > 0) {
        char buffer[8192];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            got = true;
            output_.append(buffer, static_cast<std::size_t>(n));
            vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
        }
        vterm_screen_flush_damage(screen_);
    }
    reap(false);
    return got;
}

void TerminalSession::reap(bool block) {
    if (status_ || pid_ <= 0) return;
    int status = 0;
    const pid_t done = wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
    if (done == pid_) status_ = status;
}

bool TerminalSession::running() {
    pump(0ms);
    return !status_;
}

::testing::AssertionResult TerminalSession::waitUntil(std::string_view what, const ScreenPredicate& predicate,
                                                      Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    pump(0ms);
    for (;;) {
        if (predicate(*this)) return ::testing::AssertionSuccess();
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (left <= 0ms) {
            return ::testing::AssertionFailure() << "timed out after " << timeout.count() << " ms waiting for: "
                                                 << what << (status_ ? " (the program has ended)" : "") << "\n"
                                                 << dump();
        }
        const bool got = pump(std::min(left, Millis(20)));
        // Ended and drained: nothing will change any more.
        if (!got && status_ && !predicate(*this) && !pump(20ms) && !predicate(*this)) {
            return ::testing::AssertionFailure() << "the program ended while waiting for: " << what << "\n"
                                                 << dump();
        }
    }
}

::testing::AssertionResult TerminalSession::waitSettled(std::string_view what, const ScreenPredicate& predicate,
                                                        Millis quiet, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::max(Millis(0), std::chrono::duration_cast<Millis>(deadline - Clock::now()));
        auto reached = waitUntil(what, predicate, left);
        if (!reached) return reached;
        auto lastOutput = Clock::now();
        while (Clock::now() - lastOutput < quiet) {
            if (Clock::now() >= deadline) {
                return ::testing::AssertionFailure() << "the screen kept changing while waiting for: " << what
                                                     << "\n" << dump();
            }
            if (pump(Millis(5))) lastOutput = Clock::now();
        }
        if (predicate(*this)) return ::testing::AssertionSuccess();
    }
}

void TerminalSession::settle(Millis quiet, Millis limit) {
    const auto deadline = Clock::now() + limit;
    auto quietSince = Clock::now();
    while (Clock::now() < deadline && Clock::now() - quietSince < quiet) {
        if (pump(Millis(5))) quietSince = Clock::now();
    }
}

::testing::AssertionResult TerminalSession::waitForExit(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status_) {
        if (Clock::now() >= deadline) {
            return ::testing::AssertionFailure() << "the program did not end within " << timeout.count() << " ms\n"
                                                 << dump();
        }
        pump(10ms);
    }
    // Whatever it wrote last is still in the pty.
    while (pump(10ms)) {
    }
    return ::testing::AssertionSuccess();
}

std::optional<int> TerminalSession::exitStatus() const {
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}

std::optional<int> TerminalSession::terminatingSignal() const {
    if (!status_ || !WIFSIGNALED(*status_)) return std::nullopt;
    return WTERMSIG(*status_);
}

std::chrono::microseconds TerminalSession::cpuTime() const {
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage_.ru_utime) + micros(usage_.ru_stime);
}

void TerminalSession::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::hangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
}

void TerminalSession::wipeScreen() {
    // Save the cursor and pen, erase, restore: the program's idea of the
    // cursor stays right, only the cells are gone.
    static constexpr char wipe[] = "\x1b" "7\x1b[2J\x1b" "8";
    vterm_input_write(vt_, wipe, sizeof wipe - 1);
    vterm_screen_flush_damage(screen_);
}

termios TerminalSession::currentModes() const {
    termios modes{};
    if (slave_ >= 0) tcgetattr(slave_, &modes);
    return modes;
}

Cell TerminalSession::cell(int row, int col) const {
    Cell out;
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return out;
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(out.text, c.chars[i]);
    out.ansiFg = indexOf(c.fg, true);
    out.ansiBg = indexOf(c.bg, false);
    out.bold = c.attrs.bold != 0;
    out.blink = c.attrs.blink != 0;
    out.reverse = c.attrs.reverse != 0;
    out.fg = dosFromAnsi(out.ansiFg);
    if (out.fg >= 0 && out.fg < 8 && out.bold) out.fg += 8;
    out.bg = dosFromAnsi(out.ansiBg);
    return out;
}

std::string TerminalSession::text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) {
        const std::string t = cell(row, c).text;
        out += t.empty() ? " " : t;
    }
    return out;
}

std::string TerminalSession::rowText(int row) const { return text(row, 1, cols_); }

bool TerminalSession::showsAt(int row, int col, std::string_view utf8) const {
    int c = col;
    for (const std::string& expected : codePoints(utf8)) {
        std::string seen = cell(row, c++).text;
        if (seen.empty()) seen = " ";
        if (seen != expected) return false;
    }
    return true;
}

bool TerminalSession::rowBlank(int row, int fromCol, int toCol) const {
    if (toCol == 0) toCol = cols_;
    for (int c = fromCol; c <= toCol; ++c) {
        // A cell never written has no text; a blank one has a space.
        if (cell(row, c).text.find_first_not_of(' ') != std::string::npos) return false;
    }
    return true;
}

Position TerminalSession::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(state_, &pos);
    return {pos.row + 1, pos.col + 1};
}

std::string TerminalSession::dump() const {
    std::ostringstream out;
    const Position at = cursor();
    out << "emulated screen " << rows_ << "x" << cols_ << ", cursor at row " << at.row << " col " << at.col
        << (cursorVisible_ ? " (shown)" : " (hidden)") << (altScreen_ ? ", alternate screen" : ", normal screen")
        << ", bells " << bells_ << "\n";
    out << "    ";
    for (int c = 1; c <= cols_; ++c) out << (c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ');
    out << "\n    ";
    for (int c = 1; c <= cols_; ++c) out << static_cast<char>('0' + c % 10);
    out << "\n";
    for (int r = 1; r <= rows_; ++r) {
        out << (r < 10 ? " " : "") << r << ' ' << (r == at.row ? '>' : '|') << rowText(r) << "|\n";
    }
    return out.str();
}

ScreenPredicate showsAt(int row, int col, std::string utf8) {
    return [=](const TerminalSession& s) { return s.showsAt(row, col, utf8); };
}

ScreenPredicate cursorAt(int row, int col) {
    return [=](const TerminalSession& s) { return s.cursor() == Position{row, col}; };
}

ScreenPredicate bellsAtLeast(int count) {
    return [=](const TerminalSession& s) { return s.bells() >= count; };
}

ScreenPredicate allOf(std::vector<ScreenPredicate> predicates) {
    return [predicates = std::move(predicates)](const TerminalSession& s) {
        for (const auto& p : predicates) {
            if (!p(s)) return false;
        }
        return true;
    };
}

}  // namespace corvane::e2e
