#pragma once

#include "mainwin/maincommand.h"
#include "ui/screencontext.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class QWidget;

// Opens the screen of each main-window command and the tee sheet of a chosen day, and keeps the
// main window in step afterwards (mode tag cleared, settings and lock state shown anew).
class ScreenRouter : public QObject
{
    Q_OBJECT
public:
    ScreenRouter(MainWindow& window, const ScreenContext& context);

    // Once the main window shows: a workstation without a club name is asked for it.
    void start();

private:
    static bool needsDataFiles(MainCommand command);
    void open(MainCommand command);
    void openTeeSheet(int memberCode, qint32 dateCode);
    // Runs a modal screen; afterwards the mode tag is cleared and the settings are shown anew.
    void runModal(QWidget* screen);
    void openBackup(const QString& mode);
    void openProgramSettings();
    void openClubSetup();
    void openSelection(const QString& mode);
    void openMailing();

    MainWindow& m_window;
    ScreenContext m_context;
    QPointer<QWidget> m_mailing;
    QPointer<QWidget> m_teeSheet;
};
