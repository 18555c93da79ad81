/*
 * Turns the main window's requests into screens. Each command runs a modal dialog, opens or raises
 * a modeless window, or calls a report or purge routine. The tee sheet of a chosen day stands in
 * for the main window until the sheet closes. The router reads the window's mode tag as the
 * screen's instructions. After most screens it clears that tag and has the window re-read its
 * settings, so the club name, lock state and booking days on show stay current.
 */
#include "mainwin/screenrouter.h"

#include "backup/backupdialog.h"
#include "booking/teesheetwindow.h"
#include "booking/teetimesettingsdialog.h"
#include "mail/membermailingwindow.h"
#include "mainwin/mainwindow.h"
#include "members/clubsetupdialog.h"
#include "members/memberrecorddialog.h"
#include "members/programsettingsdialog.h"
#include "members/purgecommand.h"
#include "reports/reportcommands.h"
#include "reports/selectionwindow.h"
#include "restrict/restrictedtimesdialog.h"
#include "store/dataset.h"
#include "store/feedback.h"

#include <QDialog>

// Parented to the main window, so the router and its connections go away with it.
ScreenRouter::ScreenRouter(MainWindow& window, const ScreenContext& context)
    : QObject(&window)
    , m_window(window)
    , m_context(context)
{
    connect(&m_window, &MainWindow::commandRequested, this, &ScreenRouter::open);
    connect(&m_window, &MainWindow::openTeeSheetRequested, this, &ScreenRouter::openTeeSheet);
    connect(&m_window, &MainWindow::closeTeeSheetRequested, this, [this] {
        if (m_teeSheet)
            m_teeSheet->close();
    });
}

void ScreenRouter::openTeeSheet(int memberCode, qint32 dateCode)
{
    // Without open data files no sheet is made and the main window stays as it is.
    if (!m_context.data.requireOpen(m_context.feedback))
        return;
    // The main window hides while the sheet is open and comes back when it closes.
    auto* sheet = new TeeSheetWindow(m_context, memberCode > 0 ? QString::number(memberCode) : QString(), dateCode);
    // The QPointer turns null once the sheet is destroyed, so a later closeTeeSheetRequested then
    // does nothing. A member code of 0 or less reaches the sheet as an empty string.
    m_teeSheet = sheet;
    // The main window is the connection's context, so the handler is dropped if the window goes
    // first. The handler clears the mode tag before showing the window again.
    connect(sheet, &TeeSheetWindow::closed, &m_window, [this] {
        m_window.setModeTag(QString());
        m_window.show();
        m_window.activateWindow();
    });
    m_window.hide();
    sheet->show();
}

void ScreenRouter::start()
{
    const ClubSetup::Outcome outcome = ClubSetupDialog::runIfNeeded(m_context, &m_window);
    if (outcome.lock)
        m_window.lock();
    if (outcome.saved)
        m_window.applySettings();
}

void ScreenRouter::runModal(QWidget* screen)
{
    // Only a QDialog is run; any other widget is deleted at once without being shown. Deleting the
    // screen also drops the connections that the open functions made to it.
    if (auto* dialog = qobject_cast<QDialog*>(screen))
        dialog->exec();
    delete screen;
    m_window.setModeTag(QString());
    m_window.applySettings();
}

void ScreenRouter::openBackup(const QString& mode)
{
    auto* screen = new BackupDialog(m_context, mode, &m_window);
    // The window re-reads the settings as soon as the data set is reopened, while the dialog is
    // still up, and not only when runModal ends.
    connect(screen, &BackupDialog::dataSetReopened, &m_window, &MainWindow::applySettings);
    runModal(screen);
}

void ScreenRouter::openProgramSettings()
{
    auto* screen = new ProgramSettingsDialog(m_context, &m_window);
    connect(screen, &ProgramSettingsDialog::lockRequested, &m_window, &MainWindow::lock);
    connect(screen, &ProgramSettingsDialog::unlockRequested, &m_window, &MainWindow::unlock);
    connect(screen, &ProgramSettingsDialog::dataSetReopened, &m_window, &MainWindow::applySettings);
    runModal(screen);
}

void ScreenRouter::openClubSetup()
{
    ClubSetupDialog::run(m_context, &m_window);
    m_window.applySettings();
}

void ScreenRouter::openSelection(const QString& mode)
{
    // The selection window stays open after this returns; the mode tag is cleared only when that
    // window exits.
    SelectionWindow* screen = ReportCommands::openSelection(m_context, mode, &m_window);
    connect(screen, &SelectionWindow::exited, &m_window, [this] { m_window.setModeTag(QString()); });
}

void ScreenRouter::openMailing()
{
    // Modeless; it deletes itself when closed. A second request brings the open one forward.
    if (!m_mailing)
        m_mailing = new MemberMailingWindow(m_context, &m_window);
    m_mailing->show();
    m_mailing->raise();
    m_mailing->activateWindow();
}

bool ScreenRouter::needsDataFiles(MainCommand command)
{
    // The settings screens work on this workstation's own settings: they are the way to a data
    // folder that can be opened. The statistics are read from the settings too.
    switch (command) {
    case MainCommand::ProgramDefaults:
    case MainCommand::TeeTimeDefaults:
    case MainCommand::ClubSetup:
    case MainCommand::DisplayStatistics:
    case MainCommand::PrintStatistics:
        return false;
    default:
        return true;
    }
}

void ScreenRouter::open(MainCommand command)
{
    // The data files are checked before the mode tag is read. A refused command clears the tag so
    // that the next screen does not inherit it.
    if (needsDataFiles(command) && !m_context.data.requireOpen(m_context.feedback)) {
        m_window.setModeTag(QString());
        return;
    }
    const QString mode = m_window.modeTag();
    switch (command) {
    case MainCommand::AddMembers:
    case MainCommand::EditMembers:
        runModal(new MemberRecordDialog(m_context, mode, &m_window));
        break;
    case MainCommand::SendEmail:
        openMailing();
        break;
    case MainCommand::MembershipListing:
    case MainCommand::Labels:
        openSelection(mode);
        break;
    case MainCommand::DisplayStatistics:
    case MainCommand::PrintStatistics:
        ReportCommands::showStatistics(m_context, command == MainCommand::DisplayStatistics ? ReportTarget::Display
                                                                                            : ReportTarget::Print);
        m_window.setModeTag(QString());
        break;
    case MainCommand::ClearStatistics:
        ReportCommands::clearStatistics(m_context);
        break;
    case MainCommand::ProgramDefaults:
        openProgramSettings();
        break;
    case MainCommand::TeeTimeDefaults:
        runModal(new TeeTimeSettingsDialog(m_context, &m_window));
        break;
    case MainCommand::RestrictTimes:
        runModal(new RestrictedTimesDialog(m_context, &m_window));
        break;
    case MainCommand::ClubSetup:
        openClubSetup();
        break;
    case MainCommand::PurgeMemberRecords:
    case MainCommand::PurgeRestrictedTimes:
    case MainCommand::PurgeTeeTimes:
        PurgeCommand::run(m_context, mode, &m_window);
        m_window.setModeTag(QString());
        break;
    case MainCommand::SaveFiles:
    case MainCommand::RestoreFiles:
    // The three backup commands share one dialog and are handed the current mode tag.
    case MainCommand::SaveFilesBeforeExit:
        openBackup(mode);
        break;
    // Any other command opens nothing here.
    default:
        break;
    }
}
