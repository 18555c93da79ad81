/*
 * Holds the wait pointer on Qt's override-cursor stack; m_busy lets each guard push at most once
 * and pop only what it pushed.
 */
#include "ui/busypointer.h"

#include <QCursor>
#include <QGuiApplication>

BusyPointer::BusyPointer(bool busy)
{
    setBusy(busy);
}

BusyPointer::~BusyPointer()
{
    setBusy(false);
}

void BusyPointer::setBusy(bool busy)
{
    // Without a GUI application there is no pointer to change.
    if (busy == m_busy || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

std::function<void(bool)> BusyPointer::follower()
{
    return [this](bool busy) { setBusy(busy); };
}
