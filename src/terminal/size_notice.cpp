#include "terminal/size_notice.h"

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

std::vector<std::string> noticeLines(TerminalSize size) {
    std::vector<std::string> lines;
    const int rows = std::min(size.rows, Screen::rows);
    const int cols = std::min(size.cols, Screen::cols);
    if (cols < 2 || rows < 1) return lines;
    wrapInto(lines,
             "Needs a window of at least 80 x 24; this one is " + std::to_string(size.cols) + " x " +
                 std::to_string(size.rows) + ".",
             static_cast<std::size_t>(cols - 1));
    if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
    return lines;
}

}  // namespace corvane
