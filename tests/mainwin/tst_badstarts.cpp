// A start whose data files cannot be opened: the main window still opens, and every command that
// needs the data files, a click on a day included, says that they are not open and does nothing
// else. The settings screens, the way to another data folder, still open.
#include "mainwin/mainwindow.h"
#include "mainwin/screenrouter.h"
#include "reliability/clubfolder.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {
// Each value names one way the club's folder is spoilt before the data set opens. The first four
// give the settings a host folder that cannot serve; the others put a folder or a pipe where a
// data file should be.
enum class BadStart {
    MissingHostFolder,
    UnwritableHostFolder,
    HostFolderIsAFile,
    HostFolderOutsideTheCodePage,
    MembersIsAFolder,
    MembersIsAPipe,
    BookingsIsAFolder,
    CartsIsAFolder,
};

// Operator entry, so that no sign-in stands between a click on a day and the tee sheet.
bool writeClub(const QString& folder, const QString& hostDirectory)
{
    SettingsRecord settings = ClubFolder::settings(hostDirectory);
    settings.EntryMode = QStringLiteral("O");
    return ClubFolder::writeSoundDataSet(folder) && ClubFolder::writeSettings(folder, settings);
}

// Writes a sound club into the folder, then spoils it as asked. False means a step failed, and the
// test row stops at its check of this result.
bool spoil(const QString& folder, BadStart start)
{
    const QDir dir(folder);
    // Succeeds only when the file existed, was removed and a folder of the same name was made, so
    // a wrong file name shows up as a failed spoil.
    const auto replaceByFolder = [&dir](const char* name) {
        return QFile::remove(dir.filePath(QLatin1String(name))) && dir.mkdir(QLatin1String(name));
    };
    switch (start) {
    case BadStart::MissingHostFolder:
        return writeClub(folder, QStringLiteral("gone/"));
    case BadStart::UnwritableHostFolder:
        return writeClub(folder, QStringLiteral("/proc/"));
    case BadStart::HostFolderIsAFile:
        return writeClub(folder, QStringLiteral("carts.txt/"));
    case BadStart::HostFolderOutsideTheCodePage:
        // Bytes the code page leaves unassigned.
        return writeClub(folder, QStringLiteral("\u0081\u008d\u008f\u0090\u009d/"));
    case BadStart::MembersIsAFolder:
        return writeClub(folder, {}) && replaceByFolder("members.txt");
    case BadStart::MembersIsAPipe:
        // A named pipe takes the place of the members file, with read and write for the owner
        // only.
        return writeClub(folder, {}) && QFile::remove(dir.filePath(QStringLiteral("members.txt"))) &&
               ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("members.txt"))).constData(), 0600) == 0;
    case BadStart::BookingsIsAFolder:
        return writeClub(folder, {}) && replaceByFolder("resbook.txt");
    case BadStart::CartsIsAFolder:
        return writeClub(folder, {}) && replaceByFolder("carts.txt");
    }
    return false;
}

// Closes every modal window as soon as one shows, until stopped.
class ModalCloser : public QObject
{
public:
    // The timer fires from within any modal screen's own event loop, so a command that shows such
    // a screen returns once the timer has closed it. The closer keeps running until it is
    // destroyed at the end of the test.
    ModalCloser()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Message texts in the order they were given; comparing the whole list also checks how many
// messages came.
QStringList texts(const RecordingFeedback& feedback)
{
    QStringList list;
    for (const RecordingFeedback::Message& m : feedback.messages)
        list << m.text;
    return list;
}
} // namespace

class TestBadStarts : public QObject
{
    Q_OBJECT
private slots:
    void everyCommandSaysTheFilesAreNotOpen_data();
    void everyCommandSaysTheFilesAreNotOpen();
};

void TestBadStarts::everyCommandSaysTheFilesAreNotOpen_data()
{
    QTest::addColumn<BadStart>("start");
    QTest::addColumn<QString>("startMessage");
    const QString wrongPath = QStringLiteral("Wrong Path! Enter New Path in Default Settings");
    QTest::newRow("missing host folder") << BadStart::MissingHostFolder << wrongPath;
    QTest::newRow("unwritable host folder") << BadStart::UnwritableHostFolder << wrongPath;
    QTest::newRow("host folder is a file") << BadStart::HostFolderIsAFile << wrongPath;
    QTest::newRow("host folder outside the code page") << BadStart::HostFolderOutsideTheCodePage << wrongPath;
    QTest::newRow("members.txt a folder") << BadStart::MembersIsAFolder << wrongPath;
    QTest::newRow("members.txt a pipe") << BadStart::MembersIsAPipe << wrongPath;
    QTest::newRow("resbook.txt a folder") << BadStart::BookingsIsAFolder << wrongPath;
    QTest::newRow("carts.txt a folder") << BadStart::CartsIsAFolder << wrongPath;
}

void TestBadStarts::everyCommandSaysTheFilesAreNotOpen()
{
    QFETCH(BadStart, start);
    QFETCH(QString, startMessage);
    QTemporaryDir folder;
    QVERIFY(spoil(folder.path(), start));
    RecordingFeedback feedback;
    DataSet data(folder.path());
    // The open must fail and leave the set closed, with the wrong-path message as its only
    // message. The feedback is then cleared, so each later check sees only what the next action
    // said.
    QVERIFY(!data.open(feedback));
    QVERIFY(!data.isOpen());
    QCOMPARE(texts(feedback), QStringList{startMessage});
    feedback.clear();

    FixedClock clock(ClubFolder::today());
    const ScreenContext context{data, clock, feedback};
    MainWindow window(context);
    new ScreenRouter(window, context); // owned by the window
    window.show();
    const QStringList notOpen{DataSet::notOpenMessage()};

    // Button 10 is enabled although nothing is open, so the click reaches the data check rather
    // than a disabled control.
    QPushButton* day = window.findChild<QPushButton*>(QStringLiteral("dayButton_10"));
    QVERIFY(day && day->isEnabled());
    day->click();
    QCOMPARE(texts(feedback), notOpen);
    QVERIFY(window.isVisible());
    feedback.clear();

    // The top-level widgets before the commands, so that any screen a command makes can be told
    // apart in the check below.
    const QWidgetList before = QApplication::topLevelWidgets();
    for (MainCommand command :
         {MainCommand::AddMembers, MainCommand::EditMembers, MainCommand::SendEmail, MainCommand::MembershipListing,
          MainCommand::Labels, MainCommand::ClearStatistics, MainCommand::PurgeMemberRecords,
          MainCommand::PurgeRestrictedTimes, MainCommand::PurgeTeeTimes, MainCommand::RestrictTimes,
          MainCommand::SaveFiles, MainCommand::RestoreFiles}) {
        window.runCommand(command);
        QCOMPARE(texts(feedback), notOpen);
        // An empty mode tag after each command shows that none of them went on to set its tag.
        // With open data, the same commands do set a tag, such as "A" for adding members.
        QVERIFY(window.modeTag().isEmpty());
        feedback.clear();
    }
    // No screen came up for them.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(before.contains(top) || !top->isVisible(), qPrintable(top->objectName()));

    // The settings screens open and close as ever: there the data folder is set.
    ModalCloser closer;
    // These three run with the closer active. None may give the not-open message, and the data set
    // is still closed after them.
    for (MainCommand command : {MainCommand::ProgramDefaults, MainCommand::TeeTimeDefaults, MainCommand::ClubSetup})
        window.runCommand(command);
    QVERIFY(!texts(feedback).contains(DataSet::notOpenMessage()));
    QVERIFY(!data.isOpen());
}

QTEST_MAIN(TestBadStarts)
#include "tst_badstarts.moc"
