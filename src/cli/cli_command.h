#pragma once

#include <QStringList>
#include <functional>

namespace karno::cli
{

// One sub-command of karno-cli. Each command lives in its own file and
// registers itself with a static CommandRegistration.
struct Command {
    const char *name;
    const char *usage; // one line for --help
    std::function<int(const QStringList &args)> run; // args after the command name
    // Laying out printed pages needs the fonts of a GUI application, which
    // takes some 40 ms to start; a command that prints nothing does without.
    bool needsFonts = false;
};

// Exit statuses.
constexpr int ExitOk = 0;
constexpr int ExitFileError = 1;
constexpr int ExitUsage = 2;

std::vector<Command> &commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};

} // namespace karno::cli
