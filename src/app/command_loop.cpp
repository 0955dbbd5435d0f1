#include "app/command_loop.h"

#include <array>
#include <string_view>

#include "console/failure.h"
#include "roster/roster_file.h"
#include "screen/counter_editors.h"
#include "screen/prompt_area.h"
#include "screen/prompted_editors.h"

namespace corvane {

namespace {

struct CommandContext {
    ProgramState& state;
    Console& console;
    FileSystem& files;
};

// The record is written first: a failed save throws before the confirmation.
// What the screen shows next is read back from the file.
ResumePoint save(CommandContext& c) {
    saveRecord(c.state, c.files);
    confirmSaved(c.console);
    return ResumePoint::Reload;
}

// One row a command: the keys that start it (compared exactly, so both cases
// of a letter are listed) and the action, which says where the cycle goes on.
struct Command {
    std::string_view keys;
    ResumePoint (*run)(CommandContext&);
};

constexpr std::array<Command, 10> commands = {{
    {"sS", save},
    {"aA", [](CommandContext& c) { return confirmExit(c.console); }},
    {"1", [](CommandContext& c) { return editRecordNumber(c.state, c.console); }},
    {"2", [](CommandContext& c) { return editName(c.state.record, c.console); }},
    {"3", [](CommandContext& c) { return editStatus(c.state.record, c.console); }},
    {"4", [](CommandContext& c) { return editRank(c.state.record, c.console); }},
    {"5", [](CommandContext& c) { return editScore(c.state.record, c.console); }},
    {"6", [](CommandContext& c) { return editDiedAndEjections(c.state.record, c.console); }},
    {"7", [](CommandContext& c) { return editMedals(c.state.record, c.console); }},
    {"8", [](CommandContext& c) { return editCampaigns(c.state.record, c.console); }},
}};

const Command* commandFor(const KeyText& key) {
    if (key.size() != 1) return nullptr;  // extended keys are never commands
    for (const Command& command : commands)
        if (command.keys.find(key[0]) != std::string_view::npos) return &command;
    return nullptr;
}

}  // namespace

ResumePoint commandLoop(ProgramState& state, Console& console, FileSystem& files) {
    CommandContext context{state, console, files};
    for (;;) {
        if (const Command* command = commandFor(console.waitForKey())) return command->run(context);
        console.beep();
    }
}

ResumePoint confirmExit(Console& console) {
    for (;;) {
        console.moveCursor(promptRow, 1);
        console.writeText("Have you saved?  Are you sure you wish to exit to DOS? ");
        console.endLine();
        const KeyText key = console.waitForKey();
        if (key == "n" || key == "N") {
            clearPromptArea(console);
            return ResumePoint::AwaitCommand;
        }
        if (key == "y" || key == "Y") endProgram();
        console.beep();
    }
}

}  // namespace corvane
