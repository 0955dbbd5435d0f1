#include "hosting/size_notice.h"

#include <algorithm>

namespace corvane {

namespace {

void wrapInto(std::vector<std::string>& lines, const std::string& text, std::size_t width) {
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        while (word.size() > width) {  // a word wider than the terminal is cut
            if (!line.empty()) lines.push_back(std::move(line)), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::move(line)), line.clear();
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> noticeLines(int windowRows, int windowCols) {
    std::vector<std::string> lines;
    const int rows = std::min(windowRows, Screen::rows);
    const int cols = std::min(windowCols, Screen::cols);
    if (cols < 2 || rows < 1) return lines;
    wrapInto(lines,
             "Needs a window of at least 80 x 24; this one is " + std::to_string(windowCols) + " x " +
                 std::to_string(windowRows) + ".",
             static_cast<std::size_t>(cols - 1));
    if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
    return lines;
}

Screen withSizeNotice(const Screen& model, int windowRows, int windowCols) {
    Screen s = model;
    const int rows = std::clamp(windowRows, 0, Screen::rows);
    const int cols = std::clamp(windowCols, 0, Screen::cols);
    const std::vector<std::string> lines = noticeLines(windowRows, windowCols);
    s.setColour(Colour{15, 4});
    const int top = rows - static_cast<int>(lines.size()) + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = lines[i] + std::string(static_cast<std::size_t>(cols) - lines[i].size(), ' ');
        for (int c = 1; c <= cols; ++c) {
            s.moveCursor(Position{top + static_cast<int>(i), c});
            s.overwrite(static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - 1)]));
        }
    }
    s.setCursorVisible(false);
    return s;
}

}  // namespace corvane
