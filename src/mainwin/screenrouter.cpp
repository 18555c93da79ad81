#include "mainwin/screenrouter.h"

#include "backup/pthr.h"
#include "mainwin/mainwindow.h"
#include "members/purgecommand.h"

#include <QDialog>

ScreenRouter::ScreenRouter(MainWindow& window, const ScreenContext& context)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
{
    for (MainCommand command :
         {MainCommand::PurgeMemberRecords, MainCommand::PurgeRestrictedTimes, MainCommand::PurgeTeeTimes,
          MainCommand::SaveFiles, MainCommand::RestoreFiles, MainCommand::SaveFilesBeforeExit})
        m_window.setCommandAvailable(command, true);
    connect(&m_window, &MainWindow::commandRequested, this, &ScreenRouter::open);
}

void ScreenRouter::runModal(QWidget* screen)
{
    if (auto* dialog = qobject_cast<QDialog*>(screen))
        dialog->exec();
    delete screen;
    m_window.setModeTag(QString());
    m_window.applySettings();
}

void ScreenRouter::openBackup(const QString& mode)
{
    auto* screen = new pthr(m_context, mode, &m_window);
    connect(screen, &pthr::dataSetReopened, &m_window, &MainWindow::applySettings);
    runModal(screen);
}

void ScreenRouter::open(MainCommand command)
{
    const QString mode = m_window.modeTag();
    switch (command) {
    case MainCommand::PurgeMemberRecords:
    case MainCommand::PurgeRestrictedTimes:
    case MainCommand::PurgeTeeTimes:
        PurgeCommand::run(m_context, mode, &m_window);
        m_window.setModeTag(QString());
        break;
    case MainCommand::SaveFiles:
    case MainCommand::RestoreFiles:
    case MainCommand::SaveFilesBeforeExit:
        openBackup(mode);
        break;
    default:
        break;
    }
}
