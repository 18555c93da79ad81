/*
 * Tests BackupDialog by finding its child widgets by object name and driving them, each test with
 * its own DataFolder and a FixedClock. Two small helpers work on the FolderList: one selects a row
 * by the full path kept in its Qt::UserRole data, and the other reads the trimmed row texts. The
 * mode string picks the dialog's form, as the assertions show: "S" gives Backup and "RE" gives
 * Restore Files. The tests cover folder browsing, the two presses a backup needs, adding folders,
 * names and targets that are refused, and hints and context help.
 */
#include "backup/backupdialog.h"
#include "backup/folderlist.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "support/widgetfinder.h"
#include "ui/htmlhelp.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Matches each row's Qt::UserRole data against the whole path, not the shown text, so callers pass
// paths built with QDir::filePath. Stops at the first match and returns false when no row matches;
// callers wrap the call in QVERIFY.
bool highlight(FolderList* list, const QString& folder)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == folder) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// Row texts are trimmed, so any padding in a row's text has no effect on the name comparisons.
QStringList folderNames(const FolderList* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text().trimmed();
    return names;
}
} // namespace

class TestBackupDialog : public QObject
{
    Q_OBJECT
private slots:
    void backupMode();
    void restoreMode();
    void folderListShowsTheWayDown();
    void firstPressOpensTheHighlightedFolder();
    void addFolder();
    void addTakesAFolderNameOnly_data();
    void addTakesAFolderNameOnly();
    void backupStraightAwayIsRefused();
    void hintsAndHelp();
};

void TestBackupDialog::backupMode()
{
    DataFolder folder;
    FixedClock clock(QDate(2024, 5, 1));
    // The braces pass the data set, the clock and the feedback sink as one argument; "S" is the
    // mode string that gives backup mode.
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Backup"));
    QCOMPARE(findControl<QPushButton>(screen, "cmd1")->text(), QStringLiteral("&Backup"));
    QCOMPARE(findControl<QPushButton>(screen, "cmd2")->text(), QStringLiteral("&Add"));
    QCOMPARE(findControl<QPushButton>(screen, "Cmd6")->text(), QStringLiteral("E&xit"));
    QVERIFY(findControl<QLineEdit>(screen, "Text1")->isVisible());
    QVERIFY(findControl<QPushButton>(screen, "cmd2")->isVisible());
    QVERIFY(!screen.isRestore());
    // The folder list starts at the program's folder, on its drive.
    const auto* dirList = findControl<FolderList>(screen, "dirList");
    // The list opens on the data folder's absolute path, and the drive combo's current data
    // matches the list's root.
    QCOMPARE(dirList->shownFolder(), QDir(folder.path()).absolutePath());
    QCOMPARE(findControl<QComboBox>(screen, "drvList")->currentData().toString(), dirList->root());

    // Exit only hides the dialog, so isVisible is what shows that it closed.
    findControl<QPushButton>(screen, "Cmd6")->click();
    QVERIFY(!screen.isVisible());
}

void TestBackupDialog::restoreMode()
{
    DataFolder folder;
    FixedClock clock(QDate(2024, 5, 1));
    // "RE" gives restore mode, where the name field and the Add button are hidden.
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "RE");
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Restore Files"));
    QCOMPARE(findControl<QPushButton>(screen, "cmd1")->text(), QStringLiteral("Restore"));
    QVERIFY(!findControl<QLineEdit>(screen, "Text1")->isVisible());
    QVERIFY(!findControl<QPushButton>(screen, "cmd2")->isVisible());
    QVERIFY(screen.isRestore());
    // Escape closes the dialog as Exit does in backup mode.
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
}

void TestBackupDialog::folderListShowsTheWayDown()
{
    DataFolder folder;
    QVERIFY(QDir(folder.path()).mkpath("Backups/Monday"));
    QVERIFY(QDir(folder.path()).mkdir("archive"));
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    auto* dirList = findControl<FolderList>(screen, "dirList");
    // The folders above the shown one, the shown one highlighted, then the folders inside it.
    const QStringList names = folderNames(dirList);
    // With "archive" and "Backups" made inside the data folder, the last three rows are the data
    // folder itself, then "archive", then "Backups". In plain code-point order 'B' would sort
    // before 'a', so the expected order rules that out. "Monday" is not listed because it sits one
    // level further down.
    QCOMPARE(names.mid(names.size() - 3), (QStringList{QDir(folder.path()).dirName(), "archive", "Backups"}));
    // The first row is the root, so the rows run from the top of the drive down to the shown
    // folder.
    QCOMPARE(names.first(), dirList->root());
    QCOMPARE(dirList->highlightedFolder(), dirList->shownFolder());

    QVERIFY(highlight(dirList, QDir(folder.path()).filePath("Backups")));
    // Return on a highlighted row opens it, and its child "Monday" then becomes the last row.
    QTest::keyClick(dirList, Qt::Key_Return);
    QCOMPARE(dirList->shownFolder(), QDir(folder.path()).filePath("Backups"));
    QCOMPARE(folderNames(dirList).last(), QStringLiteral("Monday"));
}

void TestBackupDialog::firstPressOpensTheHighlightedFolder()
{
    DataFolder folder;
    QVERIFY(QDir(folder.path()).mkdir("backups"));
    const QString target = QDir(folder.path()).filePath("backups");
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    // Counts dataSetReopened signals, so the test can tell whether a copy took place.
    QSignalSpy reopened(&screen, &BackupDialog::dataSetReopened);
    screen.show();
    auto* dirList = findControl<FolderList>(screen, "dirList");
    auto* cmd1 = findControl<QPushButton>(screen, "cmd1");

    // The highlighted folder differs from the shown one, so the first press only opens it: nothing
    // is copied, no message appears and no signal is sent.
    QVERIFY(highlight(dirList, target));
    cmd1->click();
    QCOMPARE(dirList->shownFolder(), target);
    QVERIFY(QDir(target).isEmpty());
    QVERIFY(folder.feedback().messages.isEmpty());
    QCOMPARE(reopened.count(), 0);

    // The second press copies the four data files into the shown folder, reports "Done", sends one
    // reopen signal and leaves the members file open.
    cmd1->click();
    QCOMPARE(QDir(target).entryList(QDir::Files),
             (QStringList{"members.txt", "resbook.txt", "rtimes.txt", "tset.txt"}));
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Done"});
    QCOMPARE(reopened.count(), 1);
    QVERIFY(folder.data().members().isOpen());
}

void TestBackupDialog::addFolder()
{
    DataFolder folder;
    QVERIFY(QDir(folder.path()).mkdir("Monday"));
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    screen.show();
    auto* text1 = findControl<QLineEdit>(screen, "Text1");
    auto* cmd2 = findControl<QPushButton>(screen, "cmd2");
    auto* dirList = findControl<FolderList>(screen, "dirList");

    // A name of spaces counts as empty: there is one beep and no message.
    text1->setText("   ");
    cmd2->click();
    QCOMPARE(folder.feedback().beeps, 1);
    QVERIFY(folder.feedback().messages.isEmpty());

    // A name already in use gives a message and clears the field for another try.
    text1->setText("Monday");
    cmd2->click();
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Name in Use!"});
    QCOMPARE(text1->text(), QString());

    // The name is trimmed before the folder is made. The message count stays at 1 and the beep
    // count at 1, so a successful add shows neither.
    text1->setText(" Tuesday ");
    cmd2->click();
    QVERIFY(QFileInfo(QDir(folder.path()).filePath("Tuesday")).isDir());
    QVERIFY(folderNames(dirList).contains("Tuesday"));
    QCOMPARE(folder.feedback().messages.size(), 1);
    QCOMPARE(folder.feedback().beeps, 1);
}

void TestBackupDialog::addTakesAFolderNameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a path") << "Backups/Monday";
    // Absolute, parent and mixed paths must all be refused like a path with a separator.
    QTest::newRow("an absolute path") << "/tmp/x";
    QTest::newRow("the folder above") << "..";
    QTest::newRow("up and down") << "../Monday";
}

void TestBackupDialog::addTakesAFolderNameOnly()
{
    QFETCH(QString, name);
    DataFolder folder;
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // What the name would make, wherever it points (other tests make folders beside this one meanwhile).
    const QString target = QDir(folder.path()).absoluteFilePath(name);
    const bool targetExisted = QFileInfo::exists(target);
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    screen.show();
    findControl<QLineEdit>(screen, "Text1")->setText(name);
    findControl<QPushButton>(screen, "cmd2")->click();
    // A path is refused with a message and no beep, unlike the blank name in addFolder.
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Enter a Folder Name only"});
    QCOMPARE(folder.feedback().beeps, 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QFileInfo::exists(target), targetExisted);
}

// The folder list starts at the program's folder: pressing "&Backup" at once would copy the files
// onto themselves.
void TestBackupDialog::backupStraightAwayIsRefused()
{
    DataFolder folder;
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "S");
    screen.show();
    // The list starts on the data folder itself, so pressing at once is refused, and the members
    // file stays open.
    findControl<QPushButton>(screen, "cmd1")->click();
    QCOMPARE(folder.feedback().messageTexts(), QStringList{"Choose a backup folder other than the data folder."});
    QVERIFY(folder.data().members().isOpen());
}

void TestBackupDialog::hintsAndHelp()
{
    DataFolder folder;
    // Status-bar hints appear only with HelpPrompts set to "Y".
    folder.data().settings().HelpPrompts = QStringLiteral("Y");
    FixedClock clock(QDate(2024, 5, 1));
    BackupDialog screen({folder.data(), clock, folder.feedback()}, "RE");
    screen.show();
    auto* status = findControl<QLabel>(screen, "Panel3D9");
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(findControl<QComboBox>(screen, "drvList"), &focusIn);
    // QTRY polls for up to 2500 ms because the hint is set after the event rather than during it.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral(" Select drive for restoring files "), 2500);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(findControl<QPushButton>(screen, "cmd1"), &enter);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral(" Restores files from selected drive/folder "), 2500);

    // A right-click context-menu event on the dialog sets the help system's current topic, checked
    // against the number the test expects.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), screen.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(&screen, &click);
    QCOMPARE(HTMLHelp::instance().currentTopic(), 60);
}

QTEST_MAIN(TestBackupDialog)
#include "tst_backupdialog.moc"
