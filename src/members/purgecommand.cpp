#include "members/purgecommand.h"

#include "members/purgebydate.h"
#include "members/purgescreen.h"

#include <QGuiApplication>
#include <QScopeGuard>

void PurgeCommand::run(const ScreenContext& context, const QString& mode, QWidget* parent)
{
    if (mode == QLatin1String("M")) {
        PurgeScreen screen(context, mode, parent);
        screen.exec();
        return;
    }
    PurgeByDate::Kind kind;
    if (!PurgeByDate::kindOfMode(mode, &kind))
        return;
    PurgeByDate purge(context.data, context.clock, context.feedback);
    if (!purge.confirm(kind))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalPointer = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    purge.purge(kind);
}
