/*
 * Draws a session's cells as one SVG document. The order is black base, background runs, text
 * runs, cursor, because SVG paints later elements over earlier ones. Both passes take their
 * colours from paintOf, so default colours and reverse video are resolved in one place. Each row
 * is split into runs of one colour, which keeps the document small while every run still starts at
 * its exact column. Nothing reaches the disk unless the environment variable names a folder.
 */
#include "e2e/screen_picture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/terminal_session.h"

namespace corvane::e2e {

namespace {

// Indexed by the colour numbers of a cell, which must lie in 0 to 15 once paintOf has replaced the
// negative ones.
constexpr const char* vgaPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// Cell metrics of a 16 px monospace font: 0.6 em wide, 1.25 em high.
constexpr double cellWidth = 9.6;
constexpr double cellHeight = 20.0;
// SVG places text by its baseline, so this is the distance from a cell's top down to it.
constexpr double baseline = 15.0;

struct Paint {
    int fg;
    int bg;
};

Paint paintOf(const Cell& cell) {
    // A negative colour is the terminal's default: 7 for text, 0 for background. It is replaced
    // before the swap, so a reversed default cell becomes 0 on 7 and gets a visible rectangle.
    Paint p{cell.fg < 0 ? 7 : cell.fg, cell.bg < 0 ? 0 : cell.bg};
    if (cell.reverse) std::swap(p.fg, p.bg);
    return p;
}

// Enough for text between tags; quotes would need escaping only inside an attribute.
void escapeInto(std::ostringstream& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        default: out << c;
        }
    }
}

}  // namespace

std::string screenPicture(const TerminalSession& session, int rowsShown) {
    // Zero, a negative number or more rows than the screen has all mean the whole screen.
    const int rows = rowsShown > 0 && rowsShown < session.rows() ? rowsShown : session.rows();
    const int cols = session.cols();
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << cols * cellWidth << "\" height=\""
        << rows * cellHeight << "\" viewBox=\"0 0 " << cols * cellWidth << ' ' << rows * cellHeight << "\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"" << vgaPalette[0] << "\"/>\n";
    for (int r = 1; r <= rows; ++r) {
        // Backgrounds other than black, one rectangle per run.
        for (int c = 1; c <= cols;) {
            const int bg = paintOf(session.cell(r, c)).bg;
            // Here `end` is the last column of the run, unlike in the text pass. A run from column
            // 3 to 5 starts at x = 19.2 and is 28.8 wide.
            int end = c;
            while (end + 1 <= cols && paintOf(session.cell(r, end + 1)).bg == bg) ++end;
            if (bg != 0) {
                out << "<rect x=\"" << (c - 1) * cellWidth << "\" y=\"" << (r - 1) * cellHeight << "\" width=\""
                    << (end - c + 1) * cellWidth << "\" height=\"" << cellHeight << "\" fill=\"" << vgaPalette[bg]
                    << "\"/>\n";
            }
            c = end + 1;
        }
    }
    out << "<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', monospace\" font-size=\"16\" "
           "xml:space=\"preserve\">\n";
    for (int r = 1; r <= rows; ++r) {
        // One text element per run of one colour; textLength pins every run
        // to the grid whatever the viewer's font.
        for (int c = 1; c <= cols;) {
            const Paint p = paintOf(session.cell(r, c));
            // Here `end` is one past the run. The first comparison is of column c with itself, so
            // each run has at least one cell and the loop advances.
            int end = c;
            while (end <= cols && paintOf(session.cell(r, end)).fg == p.fg) ++end;
            // Blanks at either end need no glyphs: the text starts at its
            // first visible cell and is as long as its visible cells.
            std::vector<std::string> cells;
            for (int k = c; k < end; ++k) {
                const std::string t = session.cell(r, k).text;
                // An empty cell must still add an entry, since the index in `cells` is used as a
                // column offset.
                cells.push_back(t.empty() ? " " : t);
            }
            std::size_t first = 0;
            std::size_t last = cells.size();
            while (first < last && cells[first] == " ") ++first;
            while (last > first && cells[last - 1] == " ") --last;
            if (first < last) {
                std::string visible;
                for (std::size_t k = first; k < last; ++k) visible += cells[k];
                // Lengths count cells, not bytes, so UTF-8 text fits too. For a run from column 1
                // holding two blanks, "Hi" and a blank, first is 2 and last is 4: x and textLength
                // are both 19.2.
                out << "<text x=\"" << (c - 1 + static_cast<int>(first)) * cellWidth << "\" y=\""
                    << (r - 1) * cellHeight + baseline << "\" fill=\"" << vgaPalette[p.fg] << "\" textLength=\""
                    << static_cast<double>(last - first) * cellWidth << "\" lengthAdjust=\"spacingAndGlyphs\">";
                escapeInto(out, visible);
                out << "</text>\n";
            }
            c = end;
        }
    }
    out << "</g>\n";
    // A cursor below the cropped rows is left out.
    if (session.cursorVisible() && session.cursor().row <= rows) {
        const Position at = session.cursor();
        // An underline two pixels high near the cell's bottom: in row 1 it covers y = 17 to 19.
        out << "<rect x=\"" << (at.col - 1) * cellWidth << "\" y=\"" << at.row * cellHeight - 3 << "\" width=\""
            << cellWidth << "\" height=\"2\" fill=\"" << vgaPalette[7] << "\"/>\n";
    }
    out << "</svg>\n";
    return out.str();
}

void writePictureIfAsked(const TerminalSession& session, const std::string& name, int rowsShown) {
    const char* folder = std::getenv("CORVANE_WRITE_DOCS");
    // An empty value counts as unset; otherwise the picture would land in the current folder.
    if (folder == nullptr || *folder == '\0') return;
    std::ofstream(std::filesystem::path(folder) / name) << screenPicture(session, rowsShown);
}

}  // namespace corvane::e2e
