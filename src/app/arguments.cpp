#include "app/arguments.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "roster/path_text.h"

namespace corvane {

namespace {

constexpr std::string_view synopsis = "corvane [--help | --version | [--] PATH]";

}  // namespace

Arguments parseArguments(std::span<const char* const> arguments) {
    Arguments result;
    int paths = 0;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "-h" || argument == "--help") {
                return {Arguments::Action::Help, {}, {}};
            } else if (argument == "-V" || argument == "--version") {
                return {Arguments::Action::Version, {}, {}};
            } else {
                return {Arguments::Action::Usage, {}, "unknown option '" + std::string(argument) + "'"};
            }
            continue;
        }
        // An empty PATH names no file; open("") would only say "not found".
        if (argument.empty()) return {Arguments::Action::Usage, {}, "empty PATH"};
        if (++paths > 1) return {Arguments::Action::Usage, {}, "more than one PATH"};
        result.roster = argument;
    }
    return result;
}

RosterPlace rosterPlaceFor(const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    if (std::filesystem::is_directory(pathOf(path), error)) return {path, std::nullopt};
    return {{}, path};
}

std::string helpText(const HelpNames& names) {
    const std::string roster(names.rosterFile);
    const std::string tryFolder(names.tryFolder);
    return "usage: " + std::string(synopsis) +
           "\n"
           "\n"
           "Edits the pilot records of the roster file " + roster + " on an 80x25 text screen.\n"
           "\n"
           "  PATH           the roster file, whatever its name, or a folder to look\n"
           "                 in for " + roster + " (default: the " + std::string(names.currentFolder) + ")\n"
           "  -h, --help     show this text and exit\n"
           "  -V, --version  show the version and exit\n"
           "  --             end of options, for a PATH that starts with '-'\n"
           "\n"
           "Keys: S saves the record shown, A then Y leaves, 1-8 edit a field,\n"
           "Ctrl+C ends without saving. Exit status: 0 done, 1 failure, 2 usage.\n"
           "To try it on invented pilots:\n"
           "  corvane-sample-roster " + tryFolder + " && corvane " + tryFolder + "\n"
           "See " + std::string(names.manual) + ".\n";
}

std::string versionText() { return "corvane " CORVANE_VERSION "\n"; }

std::string usageProblemText(const std::string& problem) {
    return "corvane: " + problem + " (usage: " + std::string(synopsis) + ")\n";
}

int writeAnswer(std::FILE* stream, const std::string& text, int status) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    if (std::fflush(stream) == 0 && written) return status;
    if (stream != stderr) std::fputs("corvane: cannot write the answer\n", stderr);
    return 1;
}

}  // namespace corvane
