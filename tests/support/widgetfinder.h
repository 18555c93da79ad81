#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The control of a screen by its object name, among all the screen's descendants. A missing control
// is reported by name, so a test that goes on to use it says which one it lacked.
template <typename T> T* findControl(const QObject& screen, const QString& name)
{
    T* found = screen.findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

template <typename T> T* findControl(const QObject* screen, const QString& name)
{
    return findControl<T>(*screen, name);
}
