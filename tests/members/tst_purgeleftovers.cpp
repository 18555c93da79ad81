// A purge stopped part-way (the program killed, the machine down) leaves no clutter for long and
// never a backup that changes with the live file: the next start and the next purge remove the
// temporary files it left, and the .bak file is always a file of its own with the previous records.
#include "members/purgebydate.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QDate Today(2024, 8, 20);

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

BookingRecord bookingOn(const QDate& date, const QString& player)
{
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = 999;
    booking.DateCode = Conversions::codeOf(date);
    booking.TeeTime = 480;
    booking.Players = 1;
    booking.Player1 = player;
    return booking;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
}

ino_t inodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Runs a tee-time purge in a child process that ends at once, as if killed, when the purge asks for
// its rename number stopAt (1: the backup's name, 2: the data file's name); true when it ended there.
bool purgeKilledAtRename(const QString& folder, int stopAt)
{
    const pid_t child = ::fork();
    if (child == 0) {
        RecordingFeedback feedback;
        DataSet data(folder);
        if (!data.open(feedback))
            ::_exit(3);
        FixedClock clock(Today);
        PurgeByDate purge(data, clock, feedback);
        int renames = 0;
        purge.setRename([&](const QString& from, const QString& to) {
            if (++renames == stopAt)
                ::_exit(9); // no clean-up of any kind, like a kill
            return PurgeRebuild::systemRename(from, to);
        });
        static_cast<void>(purge.purge(PurgeByDate::Kind::TeeTimes));
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 9;
}
} // namespace

class TestPurgeLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void aPurgeKilledPartWayLeavesTheFilesWhole_data();
    void aPurgeKilledPartWayLeavesTheFilesWhole();
    void theNextStartRemovesOnlyLeftovers();
    void theNextPurgeRemovesLeftovers();
    void aBackupThatIsASecondNameOfTheFileIsNoBackup();
};

void TestPurgeLeftovers::aPurgeKilledPartWayLeavesTheFilesWhole_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<bool>("backupTaken");
    QTest::newRow("before the backup's name") << 1 << false;
    QTest::newRow("between the two names") << 2 << true;
}

void TestPurgeLeftovers::aPurgeKilledPartWayLeavesTheFilesWhole()
{
    QFETCH(int, stopAt);
    QFETCH(bool, backupTaken);
    DataFolder folder;
    for (int day : {2, 9, 16, 23})
        QCOMPARE(folder.data().bookings().add(bookingOn(QDate(2024, 8, day), QStringLiteral("AUG%1").arg(day))), 0);
    QVERIFY(QFile(folder.filePath("resbook.bak")).open(QIODevice::WriteOnly));
    const QByteArray before = contentsOf(folder.filePath("resbook.txt"));

    QVERIFY(purgeKilledAtRename(folder.path(), stopAt));
    QCOMPARE(contentsOf(folder.filePath("resbook.txt")), before);
    QCOMPARE(contentsOf(folder.filePath("resbook.bak")), backupTaken ? before : QByteArray());
    QVERIFY(inodeOf(folder.filePath("resbook.bak")) != inodeOf(folder.filePath("resbook.txt")));
    // The killed purge's temporary files are still there ...
    QVERIFY(filesIn(folder.path()).size() > 6);

    // ... until the next start removes them; a booking after it changes the data file only.
    QVERIFY(folder.reopen());
    QCOMPARE(filesIn(folder.path()),
             (QStringList{"carts.txt", "members.txt", "resbook.bak", "resbook.txt", "rtimes.txt", "tset.txt"}));
    QCOMPARE(folder.data().bookings().add(bookingOn(QDate(2024, 8, 30), QStringLiteral("LATER"))), 0);
    QCOMPARE(contentsOf(folder.filePath("resbook.bak")), backupTaken ? before : QByteArray());
}

void TestPurgeLeftovers::theNextStartRemovesOnlyLeftovers()
{
    DataFolder folder;
    const QStringList leftovers{"members.txt.a1B2c3", "resbook.txt.Zz9Yy8.bak", "rtimes.txt.000000"};
    const QStringList others{"resbook.txt.notes", "resbook.txt.123456.old", "members.txt.abcdefg", "other.txt.a1B2c3"};
    for (const QString& name : leftovers + others)
        QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
    QVERIFY(folder.reopen());
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(folder.filePath(name)), qPrintable(name));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
}

void TestPurgeLeftovers::theNextPurgeRemovesLeftovers()
{
    DataFolder folder;
    QCOMPARE(folder.data().bookings().add(bookingOn(QDate(2024, 8, 19), QStringLiteral("KEPT"))), 0);
    // Left by a purge at another workstation, killed after this one started.
    for (const char* name : {"resbook.txt.q1w2e3", "resbook.txt.r4t5y6.bak"})
        QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
    FixedClock clock(Today);
    QCOMPARE(PurgeByDate(folder.data(), clock, folder.feedback()).purge(PurgeByDate::Kind::TeeTimes), 0);
    QCOMPARE(filesIn(folder.path()),
             (QStringList{"carts.txt", "members.txt", "resbook.bak", "resbook.txt", "rtimes.txt", "tset.txt"}));
}

void TestPurgeLeftovers::aBackupThatIsASecondNameOfTheFileIsNoBackup()
{
    // What a purge of an earlier version could leave: members.bak another name of members.txt.
    DataFolder folder;
    QVERIFY(::link(QFile::encodeName(folder.filePath("members.txt")).constData(),
                   QFile::encodeName(folder.filePath("members.bak")).constData()) == 0);
    const QByteArray members = contentsOf(folder.filePath("members.txt"));
    QVERIFY(folder.reopen());
    QVERIFY(!QFile::exists(folder.filePath("members.bak")));
    QCOMPARE(contentsOf(folder.filePath("members.txt")), members);
}

QTEST_GUILESS_MAIN(TestPurgeLeftovers)
#include "tst_purgeleftovers.moc"
