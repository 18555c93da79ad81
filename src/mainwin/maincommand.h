#pragma once

#include <QString>

#include <span>

// The commands of the main window's menus and toolbar.
enum class MainCommand {
    AddMembers,
    EditMembers,
    SendEmail,
    MembershipListing,
    Labels,
    ProgramDefaults,
    TeeTimeDefaults,
    DisplayStatistics,
    PrintStatistics,
    ClearStatistics,
    PurgeMemberRecords,
    PurgeRestrictedTimes,
    PurgeTeeTimes,
    ClubSetup,
    AboutLinkstar,
    RestrictTimes,
    SaveFiles,
    RestoreFiles,
    Help,
    Access,
    // Back to the locked state at once, while an access code is set.
    Lock,
    Exit,
    // Exit answered Yes to "Save files before exiting?": the backup screen saves, then the program ends.
    SaveFilesBeforeExit,
};
constexpr int MainCommandCount = int(MainCommand::SaveFilesBeforeExit) + 1;

// Where a command sits and what it tells the screen it opens.
struct MainCommandInfo
{
    MainCommand command;
    const char* objectName; // of its menu item; empty for one that is no menu item
    const char* caption;
    const char* modeTag; // empty: the command leaves the mode tag alone
};

namespace MainCommands {
std::span<const MainCommandInfo> all();
const MainCommandInfo& info(MainCommand command);
} // namespace MainCommands
