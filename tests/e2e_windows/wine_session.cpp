/*
 * Runs a Windows console program under wine and lets a test type into it and look at its console.
 * The WineSession constructor starts a holder program on a pseudo-terminal, waits until a status
 * file names the process ids, and then attaches a second program, the probe. Keys go in through
 * the terminal and bells are counted there, while cells, colours, cursor and input mode come from
 * the probe's answers. The end of the program and its exit status are read from the status file.
 * The waiting calls poll against a deadline and pump the terminal between looks. runWithoutConsole
 * uses none of this and runs the program on plain pipes.
 */
#include "e2e_windows/wine_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "console/utf8.h"

extern char** environ;

namespace corvane::wine {

namespace fs = std::filesystem;

namespace {

const char* const wineBinary = "/usr/lib/wine/wine64";

// An unset variable and one set to nothing both come back as an empty string, so callers need only
// test for empty.
std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The Windows build's folder, where its CTest runs these tests.
fs::path windowsBuild() { return fromEnvironment("CORVANE_WINDOWS_BUILD"); }
fs::path holderExe() { return windowsBuild() / "tests/e2e_windows/console_holder.exe"; }
fs::path probeExe() { return windowsBuild() / "tests/e2e_windows/console_probe.exe"; }

// WINEPREFIX, WINEDEBUG and the rest for a child that the pty harness
// starts with an environment of its own.
std::vector<std::string> wineEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        // Whole "NAME=value" entries are copied. An entry shorter than four characters just fails
        // the comparison.
        if (std::string_view(*e).substr(0, 4) == "WINE") out.emplace_back(*e);
    }
    return out;
}

// Takes the cause from errno, so it has to be called straight after the failed call, before
// anything else can change errno.
[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Reads what a descriptor has until `done` says the text is whole, or the
// deadline passes: false then.
bool readUntil(int fd, std::string& text, const std::function<bool(const std::string&)>& done,
               std::chrono::steady_clock::time_point deadline) {
    char buffer[65536];
    // The text is tested before the first read, so what an earlier call left in it can be enough
    // without waiting.
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now()).count();
        // Besides ending the wait, this keeps a negative timeout from poll, which would take it as
        // "wait for ever".
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file also gives false, with everything read so far kept in the text. A caller
        // that reads to the end therefore expects false.
        if (got <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// A process started with its standard input and output on pipes to us and
// its standard error on /dev/null.
struct PipedProcess {
    pid_t pid = -1;
    int input = -1;   // what we write
    int output = -1;  // what we read
    int errors = -1;  // standard error, when asked for

    PipedProcess(const std::vector<std::string>& argv, bool keepErrors) {
        // Without keepErrors the pair stays at -1, which ends up in `errors` and tells the
        // destructor that there is nothing to close.
        int in[2], out[2], err[2] = {-1, -1};
        // Close-on-exec keeps our ends out of the child. If it inherited the write end of its own
        // input, it would never see end of file there. The copies that dup2 makes on 0, 1 and 2 do
        // not carry the flag.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) fail("pipe");
        if (keepErrors && pipe2(err, O_CLOEXEC) != 0) fail("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (keepErrors) posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        else posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The pointers lead into the strings of argv, which live until the spawn has returned. The
        // list has to end with a null pointer.
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child's ends are closed here whether or not the start succeeded. With our copy of a
        // write end still open, reading the output would never reach end of file.
        close(in[0]);
        close(out[1]);
        if (keepErrors) close(err[1]);
        // posix_spawn returns the error number and need not set errno, so fail() would not do
        // here.
        if (started != 0) throw std::system_error(started, std::generic_category(), "posix_spawn");
        input = in[1];
        output = out[0];
        errors = err[0];
    }
    ~PipedProcess() {
        if (input >= 0) close(input);
        // A process already waited for is left alone, since its id may belong to another one by
        // now. Otherwise it is killed and then waited for, so that no zombie stays behind.
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
        if (errors >= 0) close(errors);
    }
    // Waits for the end, up to the deadline; the exit status, or -1.
    int wait(std::chrono::steady_clock::time_point deadline) {
        // The process is looked at before the clock, so even a deadline already past gets one
        // check.
        for (;;) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                reaped = true;
                // A death by signal gives -1, as does running out of time; `reaped` tells the two
                // apart.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() >= deadline) return -1;
            std::this_thread::sleep_for(10ms);
        }
    }
    bool reaped = false;
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// The probe, attached to the session's console.
class Probe {
public:
    Probe() : process_({wineBinary, probeExe().string()}, false) {}
    // Closing the input gives the probe end of file, and it then has two seconds to end before the
    // destructor of process_ kills it. The -1 keeps that destructor from closing the same
    // descriptor number twice.
    ~Probe() {
        close(process_.input);
        process_.input = -1;
        process_.wait(std::chrono::steady_clock::now() + 2s);
    }

    // One command; its answer's lines, the last one "ok", "error N" or "end".
    std::vector<std::string> ask(const std::string& command) {
        const std::string line = command + "\n";
        if (write(process_.input, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw std::runtime_error("the probe does not read");
        }
        const bool whole = readUntil(
            process_.output, pending_,
            [](const std::string& text) {
                // Only lines ended by a newline count: with "ok" read but its newline still to
                // come, the search goes on. The whole text is searched again after each read.
                for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
                    const std::string_view l(text.data() + at, end - at);
                    if (l == "ok" || l == "end" || l.substr(0, 6) == "error ") return true;
                }
                return false;
            },
            std::chrono::steady_clock::now() + patience);
        if (!whole) throw std::runtime_error("the probe gave no answer to " + command);
        std::vector<std::string> lines;
        // Lines are moved out of pending_ up to and including the closing one. The loop ends
        // because readUntil has just found such a line; anything after it stays for the next
        // command.
        for (;;) {
            const std::size_t end = pending_.find('\n');
            lines.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            const std::string& l = lines.back();
            if (l == "ok" || l == "end" || l.substr(0, 6) == "error ") return lines;
        }
    }

private:
    PipedProcess process_;
    // Text read from the probe but not yet handed out as an answer.
    std::string pending_;
};

// Wine's drive Z: is by default the root of the Unix file system, so /tmp/a becomes Z:\tmp\a. The
// path is made absolute first because a relative one would lack the leading backslash.
std::string windowsPath(const fs::path& path) {
    std::string out = "Z:" + fs::absolute(path).string();
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

fs::path program() { return windowsBuild() / "corvane.exe"; }

// Gives a message for the first thing found missing, or an empty string when all is there. The
// build folder is checked first because the paths of the three programs are built from it.
std::string missingSetUp() {
    if (windowsBuild().empty()) {
        return "CORVANE_WINDOWS_BUILD is not set (the tests run from the Windows build's CTest)";
    }
    for (const fs::path& exe : {program(), holderExe(), probeExe()}) {
        if (!fs::exists(exe)) return exe.string() + " is missing";
    }
    if (fromEnvironment("WINEPREFIX").empty()) return "WINEPREFIX is not set (run the tests through scripts/with-wine)";
    if (access(wineBinary, X_OK) != 0) return std::string(wineBinary) + " is missing";
    return "";
}

// statusFile_ is built from holderFolder_, so the class has to declare holderFolder_ first:
// members are initialised in the order of declaration.
WineSession::WineSession(const WineOptions& options)
    : statusFile_(holderFolder_.path() / "status"), terminal_(options.rows, options.cols) {

    pty::SessionOptions start;
    start.binary = wineBinary;
    // The order matters: the holder's program, its option, the status file, the program to run,
    // then that program's own arguments. Paths passed on to the holder are in Windows form.
    start.arguments = {holderExe().string()};
    if (options.ownConsole) start.arguments.push_back("--alone");
    start.arguments.push_back(windowsPath(statusFile_));
    start.arguments.push_back(windowsPath(program()));
    start.arguments.insert(start.arguments.end(), options.arguments.begin(), options.arguments.end());
    start.directory = options.directory;
    start.rows = options.rows;
    start.cols = options.cols;
    start.environment = wineEnvironment();
    holder_ = std::make_unique<pty::ChildProcess>(start, terminal_.slave(), terminal_.master());

    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Waiting by pump rather than by sleep keeps the terminal's output read, so that a full buffer
    // cannot hold up the processes writing to it.
    while (!statusValue("program")) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the holder did not start");
        pump(20ms);
    }
    // These values are used without a check, which relies on the holder, mode and cursor lines
    // being in the file once the program line is.
    holderId_ = std::stoul(*statusValue("holder"));
    programId_ = std::stoul(*statusValue("program"));
    modeBefore_ = std::stoul(*statusValue("mode"));
    cursorSizeBefore_ = std::stoi(words(*statusValue("cursor")).at(0));
    if (options.ownConsole) {
        // The program asks whether the console is its own before it draws:
        // the probe attaches only after that, or the program would see two.
        while (terminal_.rowBlank(1) && std::chrono::steady_clock::now() < deadline) pump(20ms);
    }
    probe_ = std::make_unique<Probe>();
    // The console is picked by the id of a process in it: the program's with ownConsole, the
    // holder's otherwise.
    const auto attached = probe_->ask("attach " + std::to_string(options.ownConsole ? programId_ : holderId_));
    if (attached.back() != "ok") throw std::runtime_error("the probe cannot attach: " + attached.back());
}

// The probe goes first, while the holder that it may be attached to is still there.
WineSession::~WineSession() {
    probe_.reset();
    holder_.reset();
}

// The file is read afresh at each call because lines are added during the run. The name must be
// followed by a space, so "program" does not match a line starting with "programs"; from "cursor
// 25 1" the value is "25 1". A missing file gives nothing, as a missing line does.
std::optional<std::string> WineSession::statusValue(std::string_view name) {
    std::ifstream in(statusFile_);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ' ') {
            return line.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

void WineSession::pump(Millis wait) { terminal_.pump(wait); }

void WineSession::send(std::string_view bytes) { terminal_.send(bytes); }

void WineSession::ctrlC() {
    // The program is in the holder's process group, which wine's
    // GenerateConsoleCtrlEvent reaches by the holder's id.
    const auto answer = probe_->ask("ctrl-c " + std::to_string(holderId_));
    if (answer.back() != "ok") throw std::runtime_error("Ctrl+C not sent: " + answer.back());
}

::testing::AssertionResult WineSession::resizeConsole(int cols, int rows) {
    const auto answer = probe_->ask("size " + std::to_string(cols) + " " + std::to_string(rows));
    if (answer.back() == "ok") return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the console was not resized: " << answer.back();
}

namespace {

struct Dump {
    ConsoleState state;
    int cursorCol = 0;  // in buffer cells, from 0
    int cursorRow = 0;
    std::vector<std::string> rows;
};

Dump parseDump(const std::vector<std::string>& lines) {
    // A failed command answers with its closing line alone, so fewer than two lines means no dump,
    // and the last line holds the cause for the message.
    if (lines.size() < 2 || lines.front().substr(0, 8) != "console ") {
        throw std::runtime_error("the probe cannot read the console: " + lines.back());
    }
    const std::vector<std::string> w = words(lines.front());
    Dump d;
    ConsoleState& s = d.state;
    // Word 0 is "console". For "console 80 300 0 5 80 25 0 27 25 1 7" the buffer is 80 by 300, the
    // window starts at column 0, row 5 and is 80 by 25, the cursor is at column 0, row 27. A
    // header with too few words makes at() throw.
    s.bufferCols = std::stoi(w.at(1));
    s.bufferRows = std::stoi(w.at(2));
    s.windowLeft = std::stoi(w.at(3));
    s.windowTop = std::stoi(w.at(4));
    s.windowCols = std::stoi(w.at(5));
    s.windowRows = std::stoi(w.at(6));
    d.cursorCol = std::stoi(w.at(7));
    d.cursorRow = std::stoi(w.at(8));
    s.cursorSize = std::stoi(w.at(9));
    s.cursorVisible = w.at(10) == "1";
    s.inputMode = std::stoul(w.at(11));
    // The first line is the header and the last one the closing "ok"; the rows lie between them.
    d.rows.assign(lines.begin() + 1, lines.end() - 1);
    return d;
}

}  // namespace

test::ScreenImage WineSession::screen() {
    pump(0ms);
    const Dump d = parseDump(probe_->ask("dump"));
    test::ScreenImage image;
    // The image keeps its own size. Cells outside the window stay at their default, and a larger
    // window is cut to the image.
    image.cells.assign(static_cast<std::size_t>(image.rows * image.cols), test::ImageCell{});
    for (int r = 1; r <= image.rows && r <= static_cast<int>(d.rows.size()); ++r) {
        const std::string& row = d.rows[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= image.cols && c <= d.state.windowCols; ++c) {
            // Each cell is six hex digits without a separator, four for the glyph and two for the
            // colours, so column 3 starts at character 12. "00411E" is an A with foreground 14 on
            // background 1.
            const std::string cell = row.substr(static_cast<std::size_t>((c - 1) * 6), 6);
            const unsigned long glyph = std::stoul(cell.substr(0, 4), nullptr, 16);
            const unsigned long attribute = std::stoul(cell.substr(4, 2), nullptr, 16);
            image.at(r, c) = test::ImageCell{static_cast<char32_t>(glyph), static_cast<int>(attribute & 0x0F),
                                             static_cast<int>((attribute >> 4) & 0x0F)};
        }
    }
    // The probe counts from 0 in the buffer, the image from 1 in the window: buffer row 27 with
    // the window's top at 5 is image row 23.
    image.cursorRow = d.cursorRow - d.state.windowTop + 1;
    image.cursorCol = d.cursorCol - d.state.windowLeft + 1;
    image.cursorVisible = d.state.cursorVisible;
    return image;
}

ConsoleState WineSession::state() { return parseDump(probe_->ask("dump")).state; }

// Output still waiting is taken in first, so that a bell already sent is counted.
int WineSession::bells() {
    pump(0ms);
    return terminal_.bells();
}

double WineSession::programCpuSeconds() {
    const std::string session = std::to_string(holder_->pid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // Entries of /proc that are not processes, and processes that ended meanwhile, have no
        // readable stat and are passed over.
        if (!std::getline(in, stat)) continue;
        // pid (comm) state ppid pgrp session ... utime stime: fields 14 and 15.
        const auto open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (stat.substr(open + 1, close - open - 1) != "corvane.exe") continue;
        // The words start after the closing bracket with field 3, so field n is at index n - 3:
        // the session, field 6, at 3 and the two times at 11 and 12. The last bracket is searched
        // for because a command name may contain brackets itself.
        const std::vector<std::string> fields = words(stat.substr(close + 2));
        if (fields.size() < 13 || fields[3] != session) continue;
        // The times are in clock ticks: 150 and 50 ticks at 100 a second make 2 seconds.
        return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    throw std::runtime_error("no process corvane.exe in the terminal's session");
}

::testing::AssertionResult WineSession::waitUntil(std::string_view what, const ImagePredicate& ready, Millis timeout) {
    // The clock is read after the look, so even a timeout of zero examines the screen once.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump(15ms);
        if (ready(screen())) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return ::testing::AssertionFailure() << "timed out after " << timeout.count() << " ms waiting for: " << what
                                         << (running() ? "" : " (the program has ended)") << "\n"
                                         << dump();
}

::testing::AssertionResult WineSession::waitForScreen(std::string_view what, std::string_view expected,
                                                      const test::Legend& legend, Millis timeout) {
    const std::string golden(expected);
    // Only the outcome of waitUntil is used; its message with the whole screen gives way to the
    // difference from the expected one.
    if (waitUntil(what, [&](const test::ScreenImage& s) { return test::screenDifference(s, golden, legend).empty(); },
                  timeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "waiting for " << what << ":\n"
                                         << test::screenDifference(screen(), golden, legend);
}

::testing::AssertionResult WineSession::press(std::string_view key, std::string_view what, const ImagePredicate& state,
                                              Millis timeout) {
    // A state that already holds before the key takes effect passes at the first look, so the
    // caller has to name something that the key brings about.
    send(key);
    return waitUntil(what, state, timeout);
}

::testing::AssertionResult WineSession::pressRefused(std::string_view key) {
    // Screen and bell count are both taken before the key goes out, or a quick answer would be
    // counted as the state before it.
    const test::ScreenImage before = screen();
    const int rang = bells();
    send(key);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (bells() == rang) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure() << "no bell for a refused key\n" << dump();
        }
        pump(15ms);
    }
    // The extra time lets a second bell or a late change on the screen show up. A key of several
    // bytes, such as ESC O P, must still ring just once.
    pump(100ms);
    if (bells() != rang + 1) return ::testing::AssertionFailure() << bells() - rang << " bells for one key";
    return test::sameScreen(screen(), before, test::programColours);
}

// The end is known from the status line and not from the holder's process, so the console can
// still be read afterwards.
bool WineSession::running() { return !statusValue("status").has_value(); }

std::optional<int> WineSession::exitStatus() {
    const auto value = statusValue("status");
    if (!value) return std::nullopt;
    // Windows exit codes are unsigned 32-bit numbers, too large for stoi in the upper half:
    // 4294967295 is read as unsigned long and becomes -1.
    return static_cast<int>(std::stoul(*value));
}

::testing::AssertionResult WineSession::waitForExit(Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure() << "the program did not end within " << timeout.count() << " ms\n"
                                                 << dump();
        }
        pump(20ms);
    }
    // What it wrote last is in the console already; the terminal's copy is read on.
    pump(50ms);
    return ::testing::AssertionSuccess();
}

// It goes into failure messages, so a probe that no longer answers becomes a line of text here and
// does not replace the real failure with an exception.
std::string WineSession::dump() {
    try {
        return test::printImage(screen(), test::programColours);
    } catch (const std::exception& e) {
        return std::string("(no screen: ") + e.what() + ")";
    }
}

ImagePredicate showsAt(int row, int col, std::string text) {
    int cells = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes, 10xxxxxx in binary, are left out, so
    // a two-byte letter takes one cell. Spaces in the text count and demand blank cells.
    for (const char c : text) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return [=](const test::ScreenImage& s) { return textAt(s, row, col, cells) == text; };
}

ImagePredicate cursorAt(int row, int col) {
    return [=](const test::ScreenImage& s) { return s.cursorRow == row && s.cursorCol == col; };
}

// Stops at the first predicate that does not hold; an empty list holds.
ImagePredicate allOf(std::vector<ImagePredicate> predicates) {
    return [predicates = std::move(predicates)](const test::ScreenImage& s) {
        for (const auto& p : predicates) {
            if (!p(s)) return false;
        }
        return true;
    };
}

ImagePredicate screenEquals(std::string expected) {
    return [expected = std::move(expected)](const test::ScreenImage& s) {
        return test::screenDifference(s, expected, test::programColours).empty();
    };
}

std::string textAt(const test::ScreenImage& image, int row, int col, int length) {
    std::string text;
    // Reading stops at the right edge, so a text reaching beyond it comes back shorter and showsAt
    // does not match.
    for (int c = col; c < col + length && c <= image.cols; ++c) appendUtf8(text, image.at(row, c).glyph);
    return text;
}

Answer runWithoutConsole(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{wineBinary, program().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    PipedProcess process(argv, true);
    // With the input closed at once, a program that reads it gets end of file instead of waiting.
    close(process.input);
    process.input = -1;
    Answer answer;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Never satisfied, so readUntil goes on to end of file or the deadline. Its false is expected
    // and ignored.
    const auto untilEnd = [](const std::string&) { return false; };
    // Both pipes to their end: each ends when the program does.
    std::thread errors([&] { readUntil(process.errors, answer.err, untilEnd, deadline); });
    // Read at the same time as the errors: taken one after the other, the program could block on a
    // full pipe that nobody reads while we wait for the other to end.
    readUntil(process.output, answer.out, untilEnd, deadline);
    errors.join();
    // Reading and waiting share one deadline. If it has passed and the program still runs, the
    // status is -1 and the destructor kills the process.
    answer.status = process.wait(deadline);
    return answer;
}

}  // namespace corvane::wine
