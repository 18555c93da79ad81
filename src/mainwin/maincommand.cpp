/*
 * Keeps a table with one entry per MainCommand, in enum order, giving each command's menu item
 * name, caption and mode tag. The static_assert checks at compile time that entry i holds command
 * i, so info can index the table by the command's number with no search. An entry left out leaves
 * a zeroed AddMembers entry at a later index and stops the build. all hands the whole table to
 * callers, such as the main window, which walks it to set command states.
 */
#include "mainwin/maincommand.h"

#include <array>

namespace {
using C = MainCommand;
constexpr std::array<MainCommandInfo, MainCommandCount> Commands{{
    {C::AddMembers, "mnuAddMembers", "&Add Members", "A"},
    {C::EditMembers, "mnuEditMembers", "&Edit Members", "E"},
    {C::SendEmail, "mnuSendEmail", "&Send Email", ""},
    {C::MembershipListing, "mnuMembershipListing", "&Membership Listing", "C"},
    {C::Labels, "mnuLabels", "&Labels", "L"},
    {C::ProgramDefaults, "mnuProgramDefaults", "&Program Defaults", ""},
    {C::TeeTimeDefaults, "mnuTeeTimeDefaults", "&Tee-Time Defaults", ""},
    {C::DisplayStatistics, "mnuDisplayStatistics", "&Display", "DI"},
    {C::PrintStatistics, "mnuPrintStatistics", "&Print", "PR"},
    {C::ClearStatistics, "mnuClearStatistics", "&Clear Statistics", ""},
    {C::PurgeMemberRecords, "mnuPurgeMemberRecords", "&Member Records", "M"},
    {C::PurgeRestrictedTimes, "mnuPurgeRestrictedTimes", "&RestrictedTimes", "R"},
    {C::PurgeTeeTimes, "mnuPurgeTeeTimes", "&Tee Times", "T"},
    {C::ClubSetup, "mnuClubSetup", "&Club Setup", ""},
    {C::AboutLinkstar, "mnuAboutLinkstar", "&About Linkstar", ""},
    {C::RestrictTimes, "mnuRestrictTimes", "&Restrict Times", ""},
    {C::SaveFiles, "mnuSaveFiles", "&Save Files", "S"},
    {C::RestoreFiles, "mnuRestoreFiles", "&Restore Files", "RE"},
    {C::Help, "mnuHelp", "&Help", ""},
    {C::Access, "mnuAccess", "&Access", ""},
    {C::Lock, "mnuLock", "&Lock", ""},
    {C::Exit, "mnuExit", "E&xit", ""},
    {C::SaveFilesBeforeExit, "", "", "SE"},
}};

// Runs only at compile time, over every entry in turn.
constexpr bool listedInOrder()
{
    for (std::size_t i = 0; i < Commands.size(); ++i)
        if (static_cast<std::size_t>(Commands[i].command) != i)
            return false;
    return true;
}
static_assert(listedInOrder(), "info() finds a command by its number");
} // namespace

std::span<const MainCommandInfo> MainCommands::all()
{
    return Commands;
}

const MainCommandInfo& MainCommands::info(MainCommand command)
{
    return Commands[static_cast<std::size_t>(command)];
}
