// corvane.exe [PATH]: edit the pilot records of the roster file ROSTER (the
// DOS name ROSTER.) in the current folder, in the folder PATH, or in the
// file PATH: a roster dragged onto corvane.exe in Explorer arrives as PATH.
#include <windows.h>

#include <string>
#include <vector>

#include "app/main_flow.h"
#include "hosting/host_rules.h"
#include "windows/console_platform.h"
#include "windows/own_console.h"
#include "windows/standard_streams.h"
#include "windows/utf16.h"
#include "windows/win32_file_system.h"

namespace corvane {
namespace {

class WindowsMain final : public MainPlatform {
public:
    WindowsMain(bool ownConsole, ConsoleEvents& events) : ownConsole_(ownConsole), events_(events) {}

    int answer(std::FILE* stream, const std::string& text, int status) override {
        return writeStandard(stream, text, status);
    }
    // Windows drops the trailing dot: the roster is the file ROSTER.
    HelpNames helpNames() const override { return {"ROSTER", "current folder", "C:\\Games\\Sim", "README.txt"}; }
    std::optional<int> problem() override {
        const std::optional<ConsoleProblem> problem = consoleProblem();
        if (!problem) return std::nullopt;
        return static_cast<int>(*problem);
    }
    std::string problemText(int problem) override { return consoleProblemText(static_cast<ConsoleProblem>(problem)); }
    ProgramOutcome run(const RosterPlace& place) override {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        if (ownConsole_) fitWindowToScreen(output);
        try {
            ConsolePlatform console(input, output, events_);
            HostRules host(console);
            Win32FileSystem files;
            return runProgram(host, files, place);
        } catch (const ConsoleUnusable& e) {
            throw ScreenUnusable{static_cast<int>(e.problem)};
        }
    }

private:
    bool ownConsole_;
    ConsoleEvents& events_;
};

}  // namespace
}  // namespace corvane

// The arguments come as UTF-16, so that a path in any language arrives
// whole; the program keeps them in UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.push_back(corvane::narrow(argv[i]));
    // Asked before anything else attaches: started from Explorer, the
    // window closes with the program.
    const bool ownConsole = corvane::consoleIsOwn();
    corvane::ConsoleEvents events;
    corvane::WindowsMain platform(ownConsole, events);
    const int status = corvane::runMain(words, platform);
    // Closed, logged off, shut down: nobody is left to read a last line.
    if (ownConsole && events.endStatus() == 0) {
        corvane::awaitKeyBeforeClosing(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
    }
    return status;
}
