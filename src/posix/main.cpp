// corvane [PATH]: edit the pilot records of the roster file "ROSTER." in the
// current directory, in the folder PATH, or in the file PATH.
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "hosting/host_rules.h"
#include "posix/locale_charset.h"
#include "posix/posix_file_system.h"
#include "posix/terminal_platform.h"
#include "terminal/terminfo_setup.h"

namespace corvane {
namespace {

class PosixMain final : public MainPlatform {
public:
    explicit PosixMain(LocaleCharset charset) : charset_(charset) {}
    int answer(std::FILE* stream, const std::string& text, int status) override {
        return writeAnswer(stream, text, status);
    }
    HelpNames helpNames() const override { return {}; }
    std::optional<int> problem() override {
        const std::optional<TerminalProblem> problem = terminalProblem();
        if (!problem) return std::nullopt;
        return static_cast<int>(*problem);
    }
    std::string problemText(int problem) override {
        return terminalProblemText(static_cast<TerminalProblem>(problem));
    }
    ProgramOutcome run(const RosterPlace& place) override {
        try {
            const TerminalEnds ends;
            SignalNotes notes;
            TerminalPlatform terminal(ends, describeTerminal, notes, charset_);
            HostRules host(terminal);
            PosixFileSystem files;
            return runProgram(host, files, place);
        } catch (const TerminalUnusable& e) {
            throw ScreenUnusable{static_cast<int>(e.problem)};
        }
    }

private:
    LocaleCharset charset_;
};

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    const corvane::LocaleCharset charset = corvane::startLocaleCharset();
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    corvane::PosixMain platform(charset);
    return corvane::runMain(words, platform);
}
