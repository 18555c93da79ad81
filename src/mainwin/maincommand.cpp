#include "mainwin/maincommand.h"

#include <array>

namespace {
using C = MainCommand;
constexpr std::array<MainCommandInfo, MainCommandCount> Commands{{
    {C::AddMembers, "mnuAddMembers", "&Add Members", "A", true},
    {C::EditMembers, "mnuEditMembers", "&Edit Members", "E", true},
    {C::SendEmail, "mnuSendEmail", "&Send Email", "", true},
    {C::MembershipListing, "mnuMembershipListing", "&Membership Listing", "C", true},
    {C::Labels, "mnuLabels", "&Labels", "L", true},
    {C::ProgramDefaults, "mnuProgramDefaults", "&Program Defaults", "", true},
    {C::TeeTimeDefaults, "mnuTeeTimeDefaults", "&Tee-Time Defaults", "", true},
    {C::DisplayStatistics, "mnuDisplayStatistics", "&Display", "DI", true},
    {C::PrintStatistics, "mnuPrintStatistics", "&Print", "PR", true},
    {C::ClearStatistics, "mnuClearStatistics", "&Clear Statistics", "", true},
    {C::PurgeMemberRecords, "mnuPurgeMemberRecords", "&Member Records", "M", true},
    {C::PurgeRestrictedTimes, "mnuPurgeRestrictedTimes", "&RestrictedTimes", "R", true},
    {C::PurgeTeeTimes, "mnuPurgeTeeTimes", "&Tee Times", "T", true},
    {C::ClubSetup, "mnuClubSetup", "&Club Setup", "", true},
    {C::AboutLinkstar, "mnuAboutLinkstar", "&About Linkstar", "", false},
    {C::RestrictTimes, "mnuRestrictTimes", "&Restrict Times", "", true},
    {C::SaveFiles, "mnuSaveFiles", "&Save Files", "S", true},
    {C::RestoreFiles, "mnuRestoreFiles", "&Restore Files", "RE", true},
    {C::Help, "mnuHelp", "&Help", "", false},
    {C::Access, "mnuAccess", "&Access", "", false},
    {C::Lock, "mnuLock", "&Lock", "", false},
    {C::Exit, "mnuExit", "E&xit", "", false},
    {C::SaveFilesBeforeExit, "", "", "SE", true},
}};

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
