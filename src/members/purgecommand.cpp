/*
 * Runs the main window's purge for a mode mark: "M" opens the Purge Membership Records screen
 * modally, while "R" and "T" confirm and then purge by date under a busy pointer; any other mark
 * does nothing.
 */
#include "members/purgecommand.h"

#include "members/purgebydate.h"
#include "members/purgemembersdialog.h"
#include "ui/busypointer.h"

void PurgeCommand::run(const ScreenContext& context, const QString& mode, QWidget* parent)
{
    if (mode == QLatin1String("M")) {
        PurgeMembersDialog screen(context, mode, parent);
        screen.exec();
        return;
    }
    PurgeByDate::Kind kind;
    if (!PurgeByDate::kindOfMode(mode, &kind))
        return;
    PurgeByDate purge(context.data, context.clock, context.feedback);
    if (!purge.confirm(kind))
        return;
    const BusyPointer busy;
    purge.purge(kind);
}
