// Saves whose writes stop part-way, as when the disk of the data folder fills up: a first start, a booking, a join,
// a cancel, a member added or edited, the three purges, a backup and a restore, each run by a helper
// process that may not make any file longer than a limit (RLIMIT_FSIZE; a read-only folder would
// not stop a process running as root). The user is told, every data file is whole and readable
// afterwards, and nothing that belongs to a save that did not land has changed: no booking, no
// member's reservations, no monthly counter.
#include "clubfolder.h"

#include "store/fileerror.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Files = QMap<QString, QByteArray>;

// Every file of a folder by name, hidden ones included: what a failed step may have left behind
// shows up as a name that was not there before.
Files filesOf(const QString& folder)
{
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ClubFolder::readFile(dir.filePath(name)));
    return files;
}

struct Outcome
{
    QStringList messages;
    bool open = false;
    // The entry left in a list after its save.
    QString row;
};

const QString DiskFull = FileError::describe(FileError::DiskFull);
const QString PurgeStopped = QStringLiteral("Purge Not Completed! File Unchanged. Error Number 61");

// The data set of the fault cases: twenty bookings of 12 March come first, so that the bookings
// a step touches lie beyond the length of tset.txt and a wrongly attempted counter write would land.
bool writeDataSet(const QString& folder)
{
    if (!ClubFolder::writeSoundDataSet(folder))
        return false;
    const MemberRecord taylor = ClubFolder::members()[4];
    QList<BookingRecord> earlier;
    for (int i = 0; i < 20; ++i)
        earlier << ClubFolder::booking(taylor, ClubFolder::dayCode(12), 420 + 15 * i, 4);
    const QString path = QDir(folder).filePath(QStringLiteral("resbook.txt"));
    return ClubFolder::writeFile(path, ClubFolder::encodeAll(earlier) + ClubFolder::readFile(path));
}

// Offset in resbook.txt of JONES's twosome of 5 March at 08:00.
constexpr qint64 JonesTwosome = 21 * BookingRecord::Length;
// Offset in members.txt of BROWN (code 103).
constexpr qint64 BrownRecord = 3 * MemberRecord::Length;
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void aNewBookingThatDoesNotFitChangesNothing();
    void aJoinStoppedHalfWayLeavesTheGroupAsItWas();
    void aCancelStoppedHalfWayLeavesTheBookingActive();
    void aNewMemberThatDoesNotFitChangesNothing();
    void aMemberEditStoppedHalfWayLeavesTheRecordAsItWas();
    void purgesStoppedPartWayLeaveTheFileAndItsBackup_data();
    void purgesStoppedPartWayLeaveTheFileAndItsBackup();
    void aMemberPurgeStoppedPartWayKeepsEveryMember();
    void aBackupThatDoesNotFitKeepsTheEarlierCopies();
    void aRestoreThatDoesNotFitKeepsTheWorkingFiles();
    void aFirstStartThatDoesNotFitIsToldAndStartsAfresh();
    void datedEntriesAndSettingsThatDoNotFitAreToldAndKeptOnScreen_data();
    void datedEntriesAndSettingsThatDoNotFitAreToldAndKeptOnScreen();

private:
    Outcome run(const QString& step, qint64 limit, const QString& backupFolder = QString());
    QString path(const QString& name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestFaults::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writeDataSet(m_folder->path()));
}

Outcome TestFaults::run(const QString& step, qint64 limit, const QString& backupFolder)
{
    QProcess helper;
    QStringList arguments{step, m_folder->path(), QString::number(limit)};
    if (!backupFolder.isEmpty())
        arguments << backupFolder;
    helper.start(QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_fault"), arguments);
    Outcome outcome;
    if (!helper.waitForFinished(60000) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) {
        qWarning("helper_fault %s: exit %d\n%s", qPrintable(step), helper.exitCode(),
                 helper.readAllStandardError().constData());
        return outcome;
    }
    const QStringList lines = QString::fromLocal8Bit(helper.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.first() == QLatin1String("message"))
            outcome.messages << fields.last();
        else if (fields.first() == QLatin1String("open"))
            outcome.open = fields.last() == QLatin1String("1");
        else if (fields.first() == QLatin1String("row"))
            outcome.row = fields.last();
    }
    return outcome;
}

void TestFaults::aNewBookingThatDoesNotFitChangesNothing()
{
    const Files before = filesOf(m_folder->path());
    // The new record would end 166 bytes after the file's end; it stops 100 bytes in.
    const Outcome outcome = run(QStringLiteral("book"), before[QStringLiteral("resbook.txt")].size() + 100);
    QCOMPARE(outcome.messages, QStringList{DiskFull});
    QVERIFY(outcome.open);
    // No half record at the end, no round for the member, no players or carts in the counters.
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::aJoinStoppedHalfWayLeavesTheGroupAsItWas()
{
    const Files before = filesOf(m_folder->path());
    const Outcome outcome = run(QStringLiteral("join"), JonesTwosome + 60);
    QCOMPARE(outcome.messages, QStringList{DiskFull});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::aCancelStoppedHalfWayLeavesTheBookingActive()
{
    const Files before = filesOf(m_folder->path());
    // The write stops just after the status byte: the record must not be left marked cancelled.
    const Outcome outcome = run(QStringLiteral("cancel"), JonesTwosome + 42);
    QCOMPARE(outcome.messages, QStringList{DiskFull});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::aNewMemberThatDoesNotFitChangesNothing()
{
    const Files before = filesOf(m_folder->path());
    const Outcome outcome = run(QStringLiteral("member-add"), before[QStringLiteral("members.txt")].size() + 500);
    QCOMPARE(outcome.messages, QStringList{DiskFull});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::aMemberEditStoppedHalfWayLeavesTheRecordAsItWas()
{
    const Files before = filesOf(m_folder->path());
    const Outcome outcome = run(QStringLiteral("member-edit"), BrownRecord + 40);
    QCOMPARE(outcome.messages, QStringList{DiskFull});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::purgesStoppedPartWayLeaveTheFileAndItsBackup_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("recordLength");
    // Both files lose two old records and keep more than the limit lets the new file hold.
    QTest::newRow("tee times") << "purge-teetimes"
                               << "resbook" << BookingRecord::Length;
    QTest::newRow("restricted times") << "purge-restrictions"
                                      << "rtimes" << RestrictionRecord::Length;
}

void TestFaults::purgesStoppedPartWayLeaveTheFileAndItsBackup()
{
    QFETCH(QString, step);
    QFETCH(QString, file);
    QFETCH(int, recordLength);
    // An earlier purge's backup, which must survive a purge that did not finish.
    QVERIFY(ClubFolder::writeFile(path(file + QStringLiteral(".bak")), QByteArray(2 * recordLength, 'B')));
    if (file == QLatin1String("rtimes")) {
        const QByteArray more =
            ClubFolder::tournament(ClubFolder::dayCode(20), QStringLiteral("CLUB DAY"), 600, 700, 8, 0).encode();
        QVERIFY(ClubFolder::writeFile(path(QStringLiteral("rtimes.txt")),
                                      ClubFolder::readFile(path(QStringLiteral("rtimes.txt"))) + more + more + more));
    }
    const Files before = filesOf(m_folder->path());
    const Outcome outcome = run(step, 2 * recordLength + recordLength / 2);
    QCOMPARE(outcome.messages, QStringList{PurgeStopped});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), before);
}

void TestFaults::aMemberPurgeStoppedPartWayKeepsEveryMember()
{
    QVERIFY(ClubFolder::writeFile(path(QStringLiteral("members.bak")), QByteArray(MemberRecord::Length, 'B')));
    Files expected = filesOf(m_folder->path());
    const Outcome outcome = run(QStringLiteral("purge-members"), 5000);
    QCOMPARE(outcome.messages, QStringList{PurgeStopped});
    QVERIFY(outcome.open);
    // The mark of JONES (record 3, which ends at 4461) fits; the new file of 5948 bytes does not. The
    // mark stays until the screen's next display clears it.
    expected[QStringLiteral("members.txt")][2 * MemberRecord::Length + 159] = 'X';
    QCOMPARE(filesOf(m_folder->path()), expected);
}

void TestFaults::aBackupThatDoesNotFitKeepsTheEarlierCopies()
{
    QTemporaryDir backup;
    // An earlier backup, smaller than today's files.
    const QList<MemberRecord> earlierMembers{ClubFolder::guests(), ClubFolder::members()[1]};
    QVERIFY(
        ClubFolder::writeFile(backup.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(earlierMembers)));
    SettingsRecord earlierSettings = ClubFolder::settings();
    earlierSettings.ClubName = QStringLiteral("EARLIER");
    QVERIFY(ClubFolder::writeSettings(backup.path(), earlierSettings));
    QVERIFY(
        ClubFolder::writeFile(backup.filePath(QStringLiteral("resbook.txt")),
                              ClubFolder::booking(ClubFolder::members()[1], ClubFolder::dayCode(2), 600, 4).encode()));
    QVERIFY(ClubFolder::writeFile(backup.filePath(QStringLiteral("rtimes.txt")), QByteArray()));
    const Files working = filesOf(m_folder->path());
    const Files earlier = filesOf(backup.path());

    // members.txt (7435 bytes) and resbook.txt (4316) do not fit; tset.txt and rtimes.txt do.
    const Outcome outcome = run(QStringLiteral("backup"), 3000, backup.path());
    // The backup is whole or not made: the earlier set stays as it was, every file of it.
    QCOMPARE(outcome.messages,
             QStringList{QStringLiteral("Backup Not Completed! members.txt: A file is too large for the disk.")});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(m_folder->path()), working);
    QCOMPARE(filesOf(backup.path()), earlier);
}

void TestFaults::aRestoreThatDoesNotFitKeepsTheWorkingFiles()
{
    QTemporaryDir backup;
    QVERIFY(ClubFolder::writeSoundDataSet(backup.path()));
    QList<MemberRecord> savedMembers = ClubFolder::members();
    savedMembers << ClubFolder::member(105, QStringLiteral("WILSON"));
    QVERIFY(ClubFolder::writeFile(backup.filePath(QStringLiteral("members.txt")), ClubFolder::encodeAll(savedMembers)));
    QList<BookingRecord> savedBookings;
    for (int i = 0; i < 30; ++i)
        savedBookings << ClubFolder::booking(savedMembers[5], ClubFolder::dayCode(14), 420 + 15 * i, 2);
    QVERIFY(
        ClubFolder::writeFile(backup.filePath(QStringLiteral("resbook.txt")), ClubFolder::encodeAll(savedBookings)));
    SettingsRecord savedSettings = ClubFolder::settings();
    savedSettings.ClubName = QStringLiteral("RESTORED");
    QVERIFY(ClubFolder::writeSettings(backup.path(), savedSettings));
    const Files working = filesOf(m_folder->path());
    const Files saved = filesOf(backup.path());

    const Outcome outcome = run(QStringLiteral("restore"), 3000, backup.path());
    // Nothing of the working set is replaced unless all of the saved one could be copied.
    QCOMPARE(outcome.messages,
             QStringList{QStringLiteral("Restore Not Completed! members.txt: A file is too large for the disk.")});
    QVERIFY(outcome.open);
    QCOMPARE(filesOf(backup.path()), saved);
    QCOMPARE(filesOf(m_folder->path()), working);
}

void TestFaults::aFirstStartThatDoesNotFitIsToldAndStartsAfresh()
{
    // The guests pseudo-member does not fit into members.txt of an empty folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    const Outcome outcome = run(QStringLiteral("first-start"), MemberRecord::Length - 100);
    QCOMPARE(outcome.messages, QStringList{QStringLiteral("Error Number ") + QString::number(FileError::DiskFull)});
    QVERIFY(!outcome.open);
    // No half record: the next start finds members.txt empty and runs the first start again.
    QCOMPARE(filesOf(m_folder->path()).value(QStringLiteral("members.txt")), QByteArray());
    QCOMPARE(run(QStringLiteral("first-start"), 1 << 20).messages, QStringList());
    QCOMPARE(filesOf(m_folder->path()).value(QStringLiteral("members.txt")).size(), MemberRecord::Length);
}

void TestFaults::datedEntriesAndSettingsThatDoNotFitAreToldAndKeptOnScreen_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("row");
    // rtimes.txt holds two records (286 bytes): the new date's record stops 100 bytes in.
    QTest::newRow("tournament of a new date") << "tournament-save" << qint64(2 * RestrictionRecord::Length + 100)
                                              << QStringLiteral("Tournaments Not Saved! ") + DiskFull << "CLUB DAY";
    // The series number is written to tset.txt (2241 bytes) first.
    QTest::newRow("league of a new date")
        << "league-save" << qint64(1000) << QStringLiteral("League Not Saved! ") + DiskFull << "CLUB DAY";
    QTest::newRow("club setup") << "club-setup-save" << qint64(1000)
                                << QStringLiteral("Club Setup Not Saved! ") + DiskFull << "";
}

void TestFaults::datedEntriesAndSettingsThatDoNotFitAreToldAndKeptOnScreen()
{
    QFETCH(QString, step);
    QFETCH(qint64, limit);
    QFETCH(QString, message);
    QFETCH(QString, row);
    const Files before = filesOf(m_folder->path());
    const Outcome outcome = run(step, limit);
    QCOMPARE(outcome.messages, QStringList{message});
    QVERIFY(outcome.open);
    QCOMPARE(outcome.row, row);
    QCOMPARE(filesOf(m_folder->path()), before);
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
