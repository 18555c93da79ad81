#pragma once

#include "mainwin/maincommand.h"
#include "ui/screencontext.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class QWidget;

// Opens the screen of each main-window command and the tee sheet of a chosen day, and keeps the
// main window in step afterwards (mode tag cleared, settings re-read).
class ScreenRouter : public QObject
{
    Q_OBJECT
public:
    ScreenRouter(MainWindow& window, const ScreenContext& context);

private:
    void open(MainCommand command);
    // Runs a modal screen; afterwards the mode tag is cleared and the settings are shown anew.
    void runModal(QWidget* screen);
    void openBackup(const QString& mode);

    MainWindow& m_window;
    ScreenContext m_context;
};
