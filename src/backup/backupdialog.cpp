/*
 * The backup and restore dialog: a drive list and a folder list choose the folder, the name field
 * and Add make a new folder there, and the main button hands the folder shown to BackupCopy. The
 * mode "RE" gives a restore, which hides the name field and Add. Hints in the panel at the bottom
 * come from ScreenServices, except the drive list's, which the event filter sets on focus. After
 * every copy press the dialog emits dataSetReopened, whatever the run's outcome.
 */
#include "backup/backupdialog.h"

#include "backup/backupfolder.h"
#include "backup/drivelist.h"
#include "backup/folderlist.h"
#include "store/dataset.h"
#include "ui/busypointer.h"
#include "ui/screenservices.h"
#include "ui/statushints.h"
#include "ui/windowservices.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Only the mode "RE" gives a restore; any other mode gives a backup.
BackupDialog::BackupDialog(const ScreenContext& context, const QString& mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_restore(mode == QLatin1String("RE"))
{
    setObjectName(QStringLiteral("pthr"));
    setWindowTitle(m_restore ? QStringLiteral("Restore Files") : QStringLiteral("Backup"));
    // The hint panel sits at y 272 with height 28, filling the bottom of the 300-pixel dialog.
    setFixedSize(420, 300);

    m_drvList = new DriveList(this);
    m_drvList->setObjectName(QStringLiteral("drvList"));
    m_drvList->setAccessibleName(QStringLiteral("Drive"));
    m_drvList->setGeometry(12, 12, 250, 26);
    m_dirList = new FolderList(this);
    m_dirList->setObjectName(QStringLiteral("dirList"));
    m_dirList->setAccessibleName(QStringLiteral("Folder"));
    m_dirList->setGeometry(12, 46, 250, 210);
    m_Text1 = new QLineEdit(this);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setAccessibleName(QStringLiteral("New folder name"));
    m_Text1->setGeometry(276, 46, 132, 26);
    m_cmd2 = addButton(QStringLiteral("cmd2"), QStringLiteral("&Add"), {276, 80, 132, 30});
    m_cmd1 = addButton(QStringLiteral("cmd1"), m_restore ? QStringLiteral("Restore") : QStringLiteral("&Backup"),
                       {276, 160, 132, 30});
    m_Cmd6 = addButton(QStringLiteral("Cmd6"), QStringLiteral("E&xit"), {276, 226, 132, 30});
    m_Panel3D9 = new QLabel(this);
    m_Panel3D9->setObjectName(QStringLiteral("Panel3D9"));
    m_Panel3D9->setTextFormat(Qt::PlainText);
    m_Panel3D9->setAccessibleName(QStringLiteral("Hint"));
    m_Panel3D9->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_Panel3D9->setGeometry(0, 272, 420, 28);
    if (m_restore) {
        m_Text1->hide();
        m_cmd2->hide();
    }

    // The tab chain follows the layout; in a restore the hidden field and Add are passed over by
    // the focus.
    setTabOrder(m_drvList, m_dirList);
    setTabOrder(m_dirList, m_Text1);
    // The set is generated only once per process: the function-local statics are built on the
    // first call, so both benchmarks and all their iterations share one folder, which the
    // QTemporaryDir removes at exit.
    setTabOrder(m_Text1, m_cmd2);
    setTabOrder(m_cmd2, m_cmd1);
    setTabOrder(m_cmd1, m_Cmd6);

    // Both lists start at the program's folder: its drive is selected and the folder list opens at
    // that drive's root, showing the folder.
    const QString start = context.data.programFolder();
    m_drvList->selectDriveOf(start);
    m_dirList->open(DriveList::rootOf(start), start);

    connect(m_drvList, &QComboBox::activated, this, &BackupDialog::changeDrive);
    connect(m_cmd2, &QPushButton::clicked, this, &BackupDialog::addFolder);
    connect(m_cmd1, &QPushButton::clicked, this, &BackupDialog::copyFiles);
    connect(m_Cmd6, &QPushButton::clicked, this, &BackupDialog::reject);

    // The hint object is kept so that the event filter can set the drive list's hint.
    m_hints = ScreenServices::install(this, HelpTopic::BackupAndRestore, m_Panel3D9, context.data.settings());
    // The drive list's hint follows the focus rather than the mouse.
    m_drvList->installEventFilter(this);
    m_hints->add(m_dirList, QStringLiteral(" Double-click to open folder"));
    m_hints->add(m_Text1, QStringLiteral(" Enter a folder name"));
    m_hints->add(m_cmd2, QStringLiteral(" Adds folder or sub-folder to selected drive "));
    m_hints->add(m_cmd1, m_restore ? QStringLiteral(" Restores files from selected drive/folder ")
                                   : QStringLiteral(" Copies files to selected drive/folder "));

    WindowServices::centreWindow(this);
}

QPushButton* BackupDialog::addButton(const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->setGeometry(place);
    return button;
}

void BackupDialog::changeDrive()
{
    const QString root = m_drvList->currentRoot();
    // When the chosen root cannot be read, the drive list goes back to the drive of the folder
    // still shown, so the two lists stay in step.
    if (!QDir(root).isReadable()) {
        m_drvList->selectDriveOf(m_dirList->shownFolder());
        return;
    }
    m_dirList->open(root, root);
}

void BackupDialog::addFolder()
{
    // When openHighlighted returns true, the press does nothing more; otherwise the new folder is
    // made in the folder shown.
    if (m_dirList->openHighlighted())
        return;
    // Done reloads the list so the new folder appears; NameInUse clears the field for another
    // name; Stopped leaves both as they are.
    switch (BackupFolder::add(m_dirList->shownFolder(), m_Text1->text(), m_context.feedback)) {
    case BackupFolder::Result::Done:
        m_dirList->reload();
        break;
    case BackupFolder::Result::NameInUse:
        m_Text1->clear();
        break;
    case BackupFolder::Result::Stopped:
        break;
    }
}

void BackupDialog::copyFiles()
{
    if (m_dirList->openHighlighted())
        return;
    // Each press gets its own BackupCopy; the pointer starts off and its follower becomes the
    // callback, so the run switches it on and off.
    BackupCopy copy(m_context.data, m_context.feedback);
    BusyPointer pointer(false);
    copy.setPointer(pointer.follower());
    copy.run(m_restore ? BackupCopy::Direction::Restore : BackupCopy::Direction::Backup, m_dirList->shownFolder());
    // Emitted on every copy press, whether the run went through or not.
    emit dataSetReopened();
}

bool BackupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_drvList && event->type() == QEvent::FocusIn) {
        m_hints->select(m_restore ? QStringLiteral(" Select drive for restoring files ")
                                  : QStringLiteral(" Select drive for backing files"));
    }
    // The event is passed on, so the drive list still takes its focus as usual.
    return QDialog::eventFilter(watched, event);
}
