#include "size_notice.h"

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
    if (size.cols < 2 || size.rows < 1) return lines;
    const auto width = static_cast<std::size_t>(size.cols - 1);
    wrapInto(lines, "Corvane Editor needs a terminal of at least 80 x 24.", width);
    wrapInto(lines,
             "This one is " + std::to_string(size.cols) + " x " + std::to_string(size.rows) +
                 ": please enlarge the window.",
             width);
    if (lines.size() > static_cast<std::size_t>(size.rows)) lines.resize(static_cast<std::size_t>(size.rows));
    return lines;
}

}  // namespace corvane
