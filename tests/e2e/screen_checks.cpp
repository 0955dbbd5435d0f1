#include "e2e/screen_checks.h"

#include <sstream>

namespace corvane::e2e {

SessionOptions sessionIn(const TempDir& dir, std::string term, std::string locale) {
    SessionOptions o;
    o.binary = CORVANE_BINARY;
    o.directory = dir.path();
    o.term = std::move(term);
    o.locale = std::move(locale);
    return o;
}

// masked(7, 2) gives " 7" and masked(12, 2) gives "12". A minus sign takes a cell like a digit.
std::string masked(int value, int width) {
    const std::string digits = std::to_string(value);
    // masked(123, 2) gives "%123 ", five cells where the mask has two. Returning here also keeps
    // the unsigned subtraction below from wrapping.
    if (static_cast<int>(digits.size()) > width) return "%" + digits + " ";
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string numberText(int value) { return " " + std::to_string(value) + " "; }

std::string failureLine(int number) {
    return "Error number " + numberText(number) + " occurred in Corvane Editor.";
}

namespace {

// One text at one place in one colour; every mismatch becomes a line.
void check(const TerminalSession& s, std::vector<std::string>& out, int row, int col, std::string_view text,
           int fg) {
    // The text is compared before the colours, so a wrong text gives one line and not a colour
    // complaint for its cells as well.
    if (!s.showsAt(row, col, text)) {
        std::ostringstream m;
        m << "row " << row << " col " << col << ": expected \"" << text << "\", seen \""
          << s.text(row, col, static_cast<int>(text.size())) << "\"";
        out.push_back(m.str());
        return;
    }
    // Bytes are counted as cells, so `text` must be ASCII: a two-byte letter would make the loop
    // read one cell too far. The first wrong cell ends the check.
    for (int c = col; c < col + static_cast<int>(text.size()); ++c) {
        const Cell cell = s.cell(row, c);
        // A blank shows only its background: the renderer does not resend
        // a foreground that nobody can see.
        const bool blank = cell.text.empty() || cell.text == " ";
        // The background is compared for blanks too, so a stray coloured blank is a mismatch even
        // though its foreground is ignored.
        if ((!blank && cell.fg != fg) || cell.bg != colour::black) {
            std::ostringstream m;
            m << "row " << row << " col " << c << " ('" << cell.text << "' of \"" << text << "\"): expected colour "
              << fg << " on 0, seen " << cell.fg << " on " << cell.bg << " (terminal index " << cell.ansiFg
              << (cell.bold ? ", bold" : "") << ")";
            out.push_back(m.str());
            return;
        }
    }
}

// A NUL counts as plain, because both users of this function turn it into a blank before
// comparing.
bool plainAscii(const std::string& name) {
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b != 0 && (b < 32 || b > 126)) return false;
    }
    return true;
}

}  // namespace

// Appends "{key:text}", or bare text for the blank key. text_ grows by the markup as well, while
// width_ counts screen cells only. After at(1, 'y', "2.  Name ") width_ is 9, so at(12, ...) first
// adds two blanks.
NotationRow& NotationRow::at(int col, char key, std::string_view utf8) {
    // Columns must be given from left to right: for a column already passed no blank is added and
    // the text simply follows the last one.
    for (; width_ < col - 1; ++width_) text_ += ' ';
    // The braces make a string of two characters, the key and a colon. With parentheses it would
    // be `key` copies of a colon.
    if (key != ' ') (text_ += '{') += std::string{key, ':'};
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // The backslash belongs to the notation and takes no cell, so width_ leaves it out.
        if (c == '{' || c == '}' || c == '\\') text_ += '\\';
        text_ += c;
        // Continuation bytes of UTF-8 share the cell of their lead byte.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width_;
    }
    if (key != ' ') text_ += '}';
    return *this;
}

std::vector<std::string> recordRows(int index, const RecordFields& f) {
    std::vector<NotationRow> rows(21);
    // Screen rows count from 1 and the vector from 0. Rows that no call below touches, such as 4
    // and 5, stay empty strings.
    auto row = [&rows](int r) -> NotationRow& { return rows[static_cast<std::size_t>(r - 1)]; };
    row(1).at(20, 'r', "Corvane Editor ").at(35, 'w', "version 1.1");
    row(2).at(25, 'w', "Copyright 2026 Corvane authors");
    row(3).at(11, 'w', "Any game name here is a trademark of its respective owner.");
    row(6).at(1, 'y', "1.  Record ").at(12, 'm', numberText(index));
    row(7).at(1, 'y', "2.  Name ");
    // Without a plain name the row ends after its label; a caller with another name has to
    // complete it.
    if (!f.name.empty() && plainAscii(f.name)) {
        std::string shown;
        for (char c : f.name) shown += c == '\0' ? ' ' : c;
        row(7).at(12, 'm', shown);
    }
    row(8).at(1, 'y', "3.  Status ").at(13, 'm', statusText(f.status));
    row(9).at(1, 'y', "4.  Rank ").at(13, 'm', rankName(f.rank));
    row(10).at(1, 'y', "5.  Score ").at(13, 'm', maskedScore(f.score));
    row(11).at(1, 'y', "6.  Died?   ").at(13, 'm', f.died ? "Yes" : "No ").at(16, 'y', "      Ejected: ");
    row(11).at(31, 'm', numberText(f.ejections));
    row(12).at(1, 'y', "7.  Medals:");
    for (int i = 0; i < 9; ++i) {
        const bool left = i % 2 == 0;
        // Two medals share a row: i = 0 goes to row 13 column 1, i = 1 to row 13 column 40, and i
        // = 8 stands alone at row 17 column 1. The left label starts one blank after its two-cell
        // number, the right one two blanks after.
        row(13 + i / 2).at(left ? 1 : 40, 'm', masked(f.medals[static_cast<std::size_t>(i)], 2));
        row(13 + i / 2).at(left ? 4 : 44, 'y', medalNames[static_cast<std::size_t>(i)]);
    }
    row(18).at(1, 'y', "8. Campaign Medals:");
    for (int i = 0; i < 3; ++i) {
        // The three numbers stand at columns 1, 26 and 51, their names two columns further at 3,
        // 28 and 53.
        row(19).at(1 + 25 * i, 'm', masked(f.campaigns[static_cast<std::size_t>(i)], 1));
        row(19).at(3 + 25 * i, 'y', campaignNames[static_cast<std::size_t>(i)]);
    }
    row(21).at(25, 'c', commandLine);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.text());
    return out;
}

// Each row gets a newline, the cursor line gets none. The result is compared as one string, so an
// extra newline would count as a difference.
std::string screenText(const std::vector<std::string>& rows, std::string_view cursor) {
    std::string out;
    for (const auto& r : rows) (out += r) += '\n';
    return out += cursor;
}

std::string awaitingCommandScreen(int index, const RecordFields& fields) {
    return screenText(recordRows(index, fields), "cursor 22,1 hidden");
}

std::string exitedScreen(int index, const RecordFields& fields) {
    std::vector<std::string> rows = recordRows(index, fields);
    // recordRows returns exactly 21 rows, so the appended one is row 22, where the question
    // stands.
    rows.push_back(NotationRow().at(1, 'w', exitQuestion).text());
    return screenText(rows, "cursor 23,1 shown");
}

const char* const sampleStartScreen = R"(
                   {r:Corvane Editor }{w:version 1.1}
                        {w:Copyright 2026 Corvane authors}
          {w:Any game name here is a trademark of its respective owner.}


{y:1.  Record }{m: 0 }
{y:2.  Name   }{m:Dana Whitcombe}
{y:3.  Status  }{m:*active*}
{y:4.  Rank    }{m:Major}
{y:5.  Score   }{m:1 250 400}
{y:6.  Died?   }{m:No }{y:      Ejected: }{m: 2 }
{y:7.  Medals:}
{m: 1}{y: Purple Heart                        }{m: 0}{y:  Air Force Commendation}
{m: 2}{y: Air Medal                           }{m: 0}{y:  Meritorious Service Award}
{m: 1}{y: Distinguished Flying Cross          }{m: 0}{y:  Legion of Merit}
{m: 0}{y: Silver Star                         }{m: 0}{y:  Air Force Cross}
{m: 0}{y: Congressional Medal of Honor}
{y:8. Campaign Medals:}
{m:1}{y: Korea                  }{m:0}{y: Gulf War               }{m:2}{y: Panama}

                        {c:[S]ave   [A]bort to DOS   [1-8] Edit}
cursor 22,1 hidden
)";

std::string failureScreen(int number, char colour) {
    const bool notFound = number == 53;
    return screenText({NotationRow().at(1, colour, notFound ? fileNotFoundLine : failureLine(number)).text(),
                       NotationRow().at(1, colour, notFound ? "in the current directory." : "Please correct and rerun.")
                           .text()},
                      "cursor 3,1 shown");
}

test::ScreenImage topLeftPart(const test::ScreenImage& image) {
    test::ScreenImage part;
    // The cells are appended below in row order, so any that a new image starts with must go
    // first. The size is that of a default image, and `image` must be at least as large.
    part.cells.clear();
    for (int row = 1; row <= part.rows; ++row)
        for (int col = 1; col <= part.cols; ++col) part.cells.push_back(image.at(row, col));
    // The cursor is copied unclipped and can lie outside the part when the larger window has it
    // there.
    part.cursorRow = image.cursorRow;
    part.cursorCol = image.cursorCol;
    part.cursorVisible = image.cursorVisible;
    part.hiddenCursorPlaced = image.hiddenCursorPlaced;
    return part;
}


bool showsInColour(const TerminalSession& s, int row, int col, std::string_view text, int fg) {
    std::vector<std::string> out;
    check(s, out, row, col, text, fg);
    return out.empty();
}

// Checks the values and the command line but not the labels or the title; the golden screens cover
// those. It goes on after a mismatch, so one call reports each wrong field.
std::vector<std::string> recordMismatches(const TerminalSession& s, int index, const RecordFields& f) {
    std::vector<std::string> out;
    const int value = colour::lightMagenta;
    check(s, out, 6, 12, numberText(index), value);
    if (!f.name.empty() && plainAscii(f.name)) {
        std::string shown;
        for (char c : f.name) shown += c == '\0' ? ' ' : c;
        // Padding to 40 cells makes leftovers of a longer earlier name count as a mismatch. A name
        // beyond 40 is cut, so only its first 40 cells are compared.
        shown.resize(40, ' ');
        check(s, out, 7, 12, shown, value);
    }
    check(s, out, 8, 13, statusText(f.status), value);
    std::string rank = rankName(f.rank);
    // Padded for the same reason as the name: the end of a longer rank must have been erased.
    rank.resize(40, ' ');
    check(s, out, 9, 13, rank, value);
    check(s, out, 10, 13, maskedScore(f.score), value);
    check(s, out, 11, 13, f.died ? "Yes" : "No ", value);
    check(s, out, 11, 31, numberText(f.ejections), value);
    for (int i = 0; i < 9; ++i) {
        check(s, out, 13 + i / 2, i % 2 == 0 ? 1 : 40, masked(f.medals[static_cast<std::size_t>(i)], 2), value);
    }
    for (int i = 0; i < 3; ++i) check(s, out, 19, 1 + 25 * i, masked(f.campaigns[static_cast<std::size_t>(i)], 1), value);
    check(s, out, 21, 25, commandLine, colour::lightCyan);
    return out;
}

::testing::AssertionResult noMismatches(const TerminalSession& s, const std::vector<std::string>& mismatches) {
    if (mismatches.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const auto& m : mismatches) failure << m << "\n";
    return failure << s.dump();
}

ScreenPredicate recordShown(int index, RecordFields fields) {
    // The predicate keeps its own copy of the fields, so it may outlive the caller's record, and
    // later edits of that record do not change what it expects.
    return [index, fields = std::move(fields)](const TerminalSession& s) {
        return recordMismatches(s, index, fields).empty();
    };
}

ScreenPredicate promptAreaBlank() {
    return [](const TerminalSession& s) { return s.rowBlank(22, 1, 79) && s.rowBlank(23, 1, 79); };
}

ScreenPredicate awaitingCommand() {
    return allOf({showsAt(21, 25, commandLine), promptAreaBlank()});
}

::testing::AssertionResult press(TerminalSession& s, std::string_view key, std::string_view what,
                                 const ScreenPredicate& state, Millis timeout) {
    s.send(key);
    return s.waitSettled(what, state, 40ms, timeout);
}

::testing::AssertionResult pressRefused(TerminalSession& s, std::string_view key) {
    // Counted before the key is sent; read afterwards, the count could already include the bell
    // being waited for.
    const int before = s.bells();
    s.send(key);
    auto rang = s.waitUntil("a bell for a refused key", bellsAtLeast(before + 1));
    if (!rang) return rang;
    s.settle(60ms);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult terminalRestored(TerminalSession& s) {
    auto failure = ::testing::AssertionFailure();
    bool ok = true;
    // Notes a problem and carries on, so one failure lists everything left unrestored.
    const auto problem = [&](const char* text) {
        ok = false;
        failure << text << "\n";
    };
    if (s.altScreen()) problem("the alternate screen is still selected");
    if (!s.cursorVisible()) problem("the cursor is hidden");
    // Asks the emulator what the Up key would send now: ESC [ A in normal mode, ESC O A in
    // application mode.
    if (s.keyBytes(VTERM_KEY_UP) != "\x1b[A") problem("cursor keys still in application mode");
    if (s.keyBytes(VTERM_KEY_KP_0) != "0") problem("keypad still in application mode");
    const termios before = s.initialModes();
    const termios after = s.currentModes();
    if (before.c_iflag != after.c_iflag || before.c_oflag != after.c_oflag || before.c_lflag != after.c_lflag ||
        before.c_cflag != after.c_cflag) {
        ok = false;
        failure << std::hex << "pty modes changed: iflag " << before.c_iflag << " -> " << after.c_iflag << ", oflag "
                << before.c_oflag << " -> " << after.c_oflag << ", lflag " << before.c_lflag << " -> "
                << after.c_lflag << ", cflag " << before.c_cflag << " -> " << after.c_cflag << std::dec << "\n";
    }
    // The flags above do not cover the control characters. VMIN and VTIME are among them because
    // they govern reads outside canonical mode, which full-screen programs commonly change.
    for (int cc : {VINTR, VQUIT, VSUSP, VERASE, VKILL, VEOF, VSTART, VSTOP, VMIN, VTIME}) {
        if (before.c_cc[cc] != after.c_cc[cc]) {
            ok = false;
            failure << "control character " << cc << " changed: " << int(before.c_cc[cc]) << " -> "
                    << int(after.c_cc[cc]) << "\n";
        }
    }
    if (ok) return ::testing::AssertionSuccess();
    return failure << s.dump();
}

::testing::AssertionResult sameBytes(const Bytes& expected, const Bytes& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (expected.size() != actual.size()) {
        failure << "file is " << actual.size() << " bytes, expected " << expected.size() << "\n";
    }
    int shown = 0;
    // Only the length both files have is compared, and at most 40 differences are listed. A longer
    // or shorter file is still reported by its size above.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()) && shown < 40; ++i) {
        if (expected[i] != actual[i]) {
            // Records count from 0 and positions from 1: offset recordLength is record 1, position
            // 1.
            failure << "offset " << i << " (record " << i / recordLength << ", position " << i % recordLength + 1
                    << "): expected " << int(expected[i]) << ", found " << int(actual[i]) << "\n";
            ++shown;
        }
    }
    return failure;
}

::testing::AssertionResult editName(TerminalSession& s, RecordFields& record, const std::string& typed,
                                    std::optional<std::string> name) {
    auto asked = press(s, "2", "the name question", showsAt(22, 1, nameQuestion));
    if (!asked) return asked;
    s.send(typed + "\r");
    record.name = name.value_or(typed);
    return s.waitSettled("the new name", allOf({recordShown(0, record), promptAreaBlank()}));
}

::testing::AssertionResult exitProgram(TerminalSession& s) {
    auto asked = press(s, "A", "the exit question on row 22", showsAt(22, 1, exitQuestion));
    if (!asked) return asked;
    s.send("Y");
    auto ended = s.waitForExit();
    if (!ended) return ended;
    // A missing exit status also differs from 0, so an end by signal fails here too and prints as
    // -1 with the signal's number.
    if (s.exitStatus() != 0) {
        return ::testing::AssertionFailure() << "exit status " << s.exitStatus().value_or(-1) << ", signal "
                                             << s.terminatingSignal().value_or(0) << "\n" << s.dump();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult saveRecord(TerminalSession& s) {
    // The message has to be seen first. The command step looks the same before and after a save,
    // so waiting for that alone could succeed on the old screen.
    auto shown = press(s, "S", "the save message at row 22 col 24", showsAt(22, 24, savedMessage));
    if (!shown) return shown;
    // The limit has to cover the time the program leaves its message standing.
    return s.waitSettled("the prompt area blank after the pause", awaitingCommand(), 40ms, 6s);
}

}  // namespace corvane::e2e
