/*
 * Turns a screen image into text and text back into an image, and compares two images. Printing
 * asks a KeyChooser for the key of each cell, writes the rows with runs such as {y:text}, then the
 * cursor line and, for keys it had to add, a legend line. Parsing takes the lines from the back,
 * legend, cursor, then rows, and fills an image that starts as plain blanks. Both forms of
 * screenDifference share one comparison, in which an empty string means a match.
 */
#include "support/screen_notation.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "console/utf8.h"

namespace corvane::test {

namespace {

// Key of the cells outside any run; while rows are written it also means that no run is open.
constexpr char plainKey = ' ';
// The trailing blank is part of the word, so what follows it can be cut off by length alone.
constexpr std::string_view cursorWord = "cursor ";
constexpr std::string_view legendWord = "legend ";

bool isBlank(const ImageCell& cell) { return cell.glyph == U' '; }

// A blank shows only its background, so two blanks with the same background
// look alike whatever their foregrounds, unless the test asks for them.
bool looksAlike(const ImageCell& a, const ImageCell& b, Blanks blanks) {
    // Blanks in 13/0 and 15/0 are alike here, blanks in 15/0 and 15/4 are not.
    if (blanks == Blanks::ByBackground && isBlank(a) && isBlank(b)) return a.bg == b.bg;
    return a == b;
}

// A legend without the blank key falls back to the colours of a default ImageCell.
std::pair<int, int> plainOf(const Legend& legend) {
    const auto it = legend.find(plainKey);
    return it != legend.end() ? it->second : std::pair{ImageCell{}.fg, ImageCell{}.bg};
}

// One code point from the front of `text`, which moves past it; a malformed
// byte stands for itself.
char32_t takeUtf8(std::string_view& text) {
    // The text must not be empty, as its first byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[0]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // ASCII, a lone continuation byte and a sequence cut off by the end of the text all give back
    // the lead byte and move on by one.
    if (extra == 0 || text.size() <= static_cast<std::size_t>(extra)) {
        text.remove_prefix(1);
        return lead;
    }
    // The mask drops the length bits of the lead byte. For E2 96 88, extra is 2 and the mask 0x0F,
    // which gives 2, then 0x96, then 0x2588, the full block.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3F);
    text.remove_prefix(static_cast<std::size_t>(extra) + 1);
    return c;
}

std::string pairText(int fg, int bg) { return std::to_string(fg) + "/" + std::to_string(bg); }

std::string cellText(const ImageCell& cell) {
    std::string out = "'";
    appendUtf8(out, cell.glyph);
    return out + "' " + pairText(cell.fg, cell.bg);
}

// Picks the legend key for each cell while the image is printed, adding a
// fresh key for a colour pair the legend lacks.
class KeyChooser {
public:
    // The legend is copied, so fresh keys never reach the caller's.
    KeyChooser(const Legend& legend, Blanks blanks) : legend_(legend), blanks_(blanks) {}

    // `current` is the key of the run being written, kept where it fits so a
    // run is not broken by a blank inside it.
    // A blank takes the key of the colour it was written in where there is
    // one, so a value's leading blank stays with the value.
    char keyFor(const ImageCell& cell, char current) {
        if (isBlank(cell)) {
            // Exact colours are tried before the looser fit. In " 3 " written in 13/0, the first
            // blank would also fit the plain key by background; this search gives it m.
            if (exact(current, cell)) return current;
            for (const auto& [key, pair] : legend_)
                if (exact(key, cell)) return key;
        }
        // Staying in the open run comes first, then leaving it for plain text, then another key; a
        // fresh key is the last resort.
        if (fits(current, cell)) return current;
        if (fits(plainKey, cell)) return plainKey;
        for (const auto& [key, pair] : legend_)
            if (fits(key, cell)) return key;
        return freshKey(cell);
    }

    const Legend& added() const { return added_; }

    // A blank that a row not given would hold.
    bool plainBlank(const ImageCell& cell) const { return isBlank(cell) && fits(plainKey, cell); }

private:
    bool exact(char key, const ImageCell& cell) const {
        const auto it = legend_.find(key);
        return it != legend_.end() && it->second == std::pair{cell.fg, cell.bg};
    }

    bool fits(char key, const ImageCell& cell) const {
        const auto it = legend_.find(key);
        std::pair<int, int> pair;
        // The plain key always has a colour, from the legend or by default; another key that is
        // missing fits nothing.
        if (it != legend_.end()) pair = it->second;
        else if (key == plainKey) pair = plainOf(legend_);
        else return false;
        // Compares the cell with itself in the key's colours, so the glyph is equal and only the
        // colour rule decides.
        return looksAlike(cell, ImageCell{cell.glyph, pair.first, pair.second}, blanks_);
    }

    char freshKey(const ImageCell& cell) {
        static constexpr std::string_view candidates =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (const char key : candidates) {
            if (legend_.contains(key)) continue;
            // Stored in both maps: legend_ lets later cells of this colour find the key again,
            // added_ feeds the legend line.
            legend_[key] = {cell.fg, cell.bg};
            added_[key] = {cell.fg, cell.bg};
            return key;
        }
        return '?';  // more colour pairs than keys: no real screen has them
    }

    Legend legend_;
    Blanks blanks_;
    Legend added_;
};

bool needsEscape(char32_t c) { return c == U'{' || c == U'}' || c == U'\\'; }

// The chooser is passed in, so a key added in one row means the same in the next. A row of plain
// blanks gives an empty string.
std::string rowNotation(const ScreenImage& image, int row, KeyChooser& keys) {
    // Trailing blanks in the plain colour are left out: they are what a row
    // not given holds.
    int last = image.cols;
    while (last >= 1 && keys.plainBlank(image.at(row, last))) --last;
    std::string out;
    char open = plainKey;
    for (int col = 1; col <= last; ++col) {
        const ImageCell& cell = image.at(row, col);
        const char key = keys.keyFor(cell, open);
        if (key != open) {
            // The old run is closed before the new one opens, so a change from m to y writes
            // "}{y:". Runs never nest.
            if (open != plainKey) out += '}';
            if (key != plainKey) (out += '{') += std::string{key, ':'};
            open = key;
        }
        if (needsEscape(cell.glyph)) out += '\\';
        appendUtf8(out, cell.glyph);
    }
    if (open != plainKey) out += '}';
    return out;
}

std::string cursorLine(const ScreenImage& image) {
    return std::string{cursorWord} + std::to_string(image.cursorRow) + "," + std::to_string(image.cursorCol) +
           (image.cursorVisible ? " shown" : " hidden");
}

// The lines are views into the text and must not outlive it. A final line break adds no empty
// line: "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

ParsedScreen fail(std::string error) { return {std::nullopt, std::move(error)}; }

// "legend a=15/0 b=11/0": keys that printImage added, so a pasted screen
// stands on its own.
bool parseLegendLine(std::string_view line, Legend& legend) {
    std::istringstream in{std::string{line.substr(legendWord.size())}};
    std::string entry;
    while (in >> entry) {
        int fg = 0, bg = 0;
        char slash = 0;
        // An entry is one character, '=' and the pair, as in a=12/0. Entries are split at blanks,
        // so the plain key cannot be set here.
        if (entry.size() < 3 || entry[1] != '=') return false;
        std::istringstream pair{entry.substr(2)};
        if (!(pair >> fg >> slash >> bg) || slash != '/') return false;
        // An entry replaces a key the legend already has.
        legend[entry[0]] = {fg, bg};
    }
    return true;
}

// Searches row by row from the top left; column is set only when a row is returned.
std::optional<int> firstDifferingRow(const ScreenImage& a, const ScreenImage& b, Blanks blanks, int& column) {
    for (int row = 1; row <= std::min(a.rows, b.rows); ++row)
        for (int col = 1; col <= std::min(a.cols, b.cols); ++col)
            if (!looksAlike(a.at(row, col), b.at(row, col), blanks)) {
                column = col;
                return row;
            }
    return std::nullopt;
}

// Where the cursor is hidden on an emulated terminal, its place is not seen.
bool samePlace(const ScreenImage& a, const ScreenImage& b) {
    // The place is skipped only if both cursors are hidden and at least one image does not place a
    // hidden cursor.
    if (!a.cursorVisible && !b.cursorVisible && !(a.hiddenCursorPlaced && b.hiddenCursorPlaced)) return true;
    return a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol;
}

std::string difference(const ScreenImage& actual, const ScreenImage& expected, const Legend& legend, Blanks blanks) {
    std::ostringstream out;
    // Sizes come first: with them equal, every position found below exists in both images.
    if (actual.rows != expected.rows || actual.cols != expected.cols) {
        out << "the screen is " << actual.rows << "x" << actual.cols << ", expected " << expected.rows << "x"
            << expected.cols;
        return out.str();
    }
    int col = 0;
    const auto row = firstDifferingRow(actual, expected, blanks, col);
    const bool cursorDiffers = actual.cursorVisible != expected.cursorVisible || !samePlace(actual, expected);
    if (!row && !cursorDiffers) return {};

    if (row) {
        // One chooser serves both rows, so a fresh key means the same colour in each. The full
        // screen below has its own chooser and its own legend line.
        KeyChooser keys{legend, blanks};
        out << "row " << *row << " differs first, at column " << col << ": " << cellText(actual.at(*row, col))
            << ", expected " << cellText(expected.at(*row, col)) << "\n"
            << "  expected |" << rowNotation(expected, *row, keys) << "\n"
            << "  actual   |" << rowNotation(actual, *row, keys) << "\n";
    } else {
        out << "the cursor differs: " << cursorLine(actual) << ", expected " << cursorLine(expected) << "\n";
    }
    out << "actual screen:" << printImage(actual, legend, blanks);
    return out.str();
}

}  // namespace

std::string printImage(const ScreenImage& image, const Legend& legend, Blanks blanks) {
    KeyChooser keys{legend, blanks};
    // Rows are collected before anything is written, so that empty ones at the end can be dropped.
    std::vector<std::string> rows;
    for (int row = 1; row <= image.rows; ++row) rows.push_back(rowNotation(image, row, keys));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    // A line break first, as a raw string literal in a test starts.
    std::string out = "\n";
    for (const auto& row : rows) (out += row) += '\n';
    out += cursorLine(image) + '\n';
    // Known only once every row has been printed, hence the place after the cursor line.
    if (!keys.added().empty()) {
        // The word's trailing blank is cut off, since each entry brings its own in front.
        out += legendWord.substr(0, legendWord.size() - 1);
        for (const auto& [key, pair] : keys.added()) ((out += ' ') += std::string{key, '='}) += pairText(pair.first, pair.second);
        out += '\n';
    }
    return out;
}

// The legend is taken by value because a legend line in the text adds keys for this screen alone.
ParsedScreen parseScreen(std::string_view expected, Legend legend) {
    auto lines = linesOf(expected);
    // A raw string literal starts with a line break, and a printed screen
    // does too: one leading break is no row.
    if (expected.starts_with('\n')) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string_view::npos) lines.pop_back();
    if (!lines.empty() && lines.back().starts_with(legendWord)) {
        if (!parseLegendLine(lines.back(), legend)) return fail("unreadable legend line: " + std::string{lines.back()});
        lines.pop_back();
    }
    if (lines.empty() || !lines.back().starts_with(cursorWord))
        return fail("the expected screen must end with a line \"cursor ROW,COL shown|hidden\"");

    ScreenImage image;
    {
        std::istringstream in{std::string{lines.back().substr(cursorWord.size())}};
        char comma = 0;
        std::string shown;
        // "4,80 shown" reads as 4, a comma, 80 and the word. In "4 shown" the s lands in comma and
        // the column fails to read.
        if (!(in >> image.cursorRow >> comma >> image.cursorCol >> shown) || comma != ',' ||
            (shown != "shown" && shown != "hidden"))
            return fail("unreadable cursor line: " + std::string{lines.back()});
        image.cursorVisible = shown == "shown";
    }
    lines.pop_back();
    // Only too many rows are refused; fewer are fine, as the rest stay blank.
    if (std::ssize(lines) > image.rows)
        return fail("the expected screen has " + std::to_string(lines.size()) + " rows, more than " +
                    std::to_string(image.rows));

    const auto [plainFg, plainBg] = plainOf(legend);
    // Every cell starts as a plain blank, so short rows and rows not given need no further work.
    image.cells.assign(static_cast<std::size_t>(image.rows * image.cols), ImageCell{U' ', plainFg, plainBg});
    for (int row = 1; row <= std::ssize(lines); ++row) {
        std::string_view text = lines[static_cast<std::size_t>(row - 1)];
        const std::string where = "expected row " + std::to_string(row) + ": ";
        // Colour and run state start afresh in each row, so a run cannot go on into the next line.
        std::pair<int, int> colour{plainFg, plainBg};
        bool inRun = false;
        int col = 1;
        while (!text.empty()) {
            // Within a run an opening brace is an ordinary character, as is a closing one outside
            // a run.
            if (!inRun && text.starts_with('{')) {
                if (text.size() < 3 || text[2] != ':') return fail(where + "a run starts \"{c:\"");
                const auto it = legend.find(text[1]);
                if (it == legend.end()) return fail(where + "no colour in the legend for key '" + text[1] + "'");
                colour = it->second;
                inRun = true;
                text.remove_prefix(3);
                continue;
            }
            if (inRun && text.starts_with('}')) {
                colour = {plainFg, plainBg};
                inRun = false;
                text.remove_prefix(1);
                continue;
            }
            // Past the backslash the next character is taken as it stands, so an escaped brace
            // never reaches the checks above.
            if (text.starts_with('\\')) {
                text.remove_prefix(1);
                if (text.empty()) return fail(where + "a backslash at the end of the row");
            }
            // Takes a whole code point, so columns count characters and not bytes.
            const char32_t glyph = takeUtf8(text);
            // Checked before the write, which would otherwise go past the end of the row.
            if (col > image.cols) return fail(where + "longer than " + std::to_string(image.cols) + " columns");
            image.at(row, col++) = ImageCell{glyph, colour.first, colour.second};
        }
        if (inRun) return fail(where + "a run is not closed with '}'");
    }
    return {std::move(image), {}};
}

std::string screenDifference(const ScreenImage& actual, std::string_view expected, const Legend& legend,
                             Blanks blanks) {
    const ParsedScreen parsed = parseScreen(expected, legend);
    // An unreadable expectation counts as a difference and gives the parser's error.
    if (!parsed.image) return parsed.error + "\nactual screen:" + printImage(actual, legend, blanks);
    return difference(actual, *parsed.image, legend, blanks);
}

std::string screenDifference(const ScreenImage& actual, const ScreenImage& expected, const Legend& legend,
                             Blanks blanks) {
    std::string d = difference(actual, expected, legend, blanks);
    // The expected image has no text in the test to look at, so it is printed as well, but only on
    // a mismatch.
    if (!d.empty()) d += "expected screen:" + printImage(expected, legend, blanks);
    return d;
}

}  // namespace corvane::test
