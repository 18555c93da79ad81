// A bookings file replaced by another workstation's purge while this one has it open: the record
// numbers change under the open tee sheet. What this workstation writes afterwards lands in the new
// file, on the booking it means, or not at all; never on another booking, never in resbook.bak.
#include "clubfolder.h"

#include "booking/teesheet.h"
#include "members/purgebydate.h"
#include "members/purgemembers.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Two old bookings to purge first, then the day's: record 3 is SMITH's at 08:00 on 5 March.
QList<BookingRecord> bookings()
{
    const QList<MemberRecord> m = ClubFolder::members();
    return {ClubFolder::booking(m[2], ClubFolder::dayCode(10, 2), 480, 4),
            ClubFolder::booking(m[3], ClubFolder::dayCode(11, 2), 480, 4),
            ClubFolder::booking(m[1], ClubFolder::dayCode(5), 480, 2),
            ClubFolder::booking(m[2], ClubFolder::dayCode(5), 540, 3),
            ClubFolder::booking(m[3], ClubFolder::dayCode(5), 600, 4)};
}

int rowAt(const TeeSheet& sheet, int minutes)
{
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        if (sheet.row(r).minutes == minutes)
            return r;
    }
    return 0;
}

// True once a process waits for the lock of the file (the kernel lists a waiting request with "->",
// followed by the file's device and inode number).
bool someoneWaitsForTheLock(const QString& path)
{
    struct stat info;
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(quint64(info.st_ino)) + ' ';
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("-> POSIX") && line.contains(inode))
            return true;
    }
    return false;
}

// What another workstation does to a shared file while holding its lock: a purge renames the
// rebuilt file into place; carts.txt, never purged, is replaced the way a restore replaces it.
int replaceUnderLock(DataSet& data, const QString& fileName, Feedback& feedback, const Clock& clock)
{
    if (fileName == QLatin1String(DataSet::MembersFile))
        return PurgeMembers(data, feedback).purge({});
    if (fileName == QLatin1String(DataSet::BookingsFile))
        return PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::TeeTimes);
    if (fileName == QLatin1String(DataSet::RestrictionsFile))
        return PurgeByDate(data, clock, feedback).purge(PurgeByDate::Kind::RestrictedTimes);
    const QString path = data.dataPath(fileName);
    CartRecord restored;
    restored.CartDate = ClubFolder::dayCode(1);
    restored.AddedCarts = 5;
    if (!ClubFolder::writeFile(path + QStringLiteral(".new"), restored.encode()))
        return -1;
    // The old file keeps a name of its own, to be looked at afterwards.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".old")).constData()))
        return -1;
    return std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                       QFile::encodeName(path).constData());
}

RecordFile& fileOf(DataSet& data, const QString& fileName)
{
    if (fileName == QLatin1String(DataSet::MembersFile))
        return data.members().file();
    if (fileName == QLatin1String(DataSet::BookingsFile))
        return data.bookings().file();
    if (fileName == QLatin1String(DataSet::RestrictionsFile))
        return data.restrictions().file();
    return data.carts().file();
}
} // namespace

class TestReplacedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aReadAfterAPurgeElsewhereReadsTheNewFile();
    void aCancelFromASheetShownBeforeThePurgeNeverHitsAnotherBooking();
    void anAppendWaitingForTheLockGoesIntoTheFileNowInPlace_data();
    void anAppendWaitingForTheLockGoesIntoTheFileNowInPlace();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{ClubFolder::today()};
    RecordingFeedback m_feedback;
};

void TestReplacedFiles::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(ClubFolder::writeSoundDataSet(m_folder->path()));
    QVERIFY(
        ClubFolder::writeFile(m_folder->filePath(QStringLiteral("resbook.txt")), ClubFolder::encodeAll(bookings())));
}

void TestReplacedFiles::aReadAfterAPurgeElsewhereReadsTheNewFile()
{
    DataSet here(m_folder->path());
    DataSet elsewhere(m_folder->path());
    QVERIFY(here.open(m_feedback));
    QVERIFY(elsewhere.open(m_feedback));
    BookingRecord read;
    QVERIFY(here.bookings().read(5, read));
    QCOMPARE(read.TeeTime, qint16(600));

    QCOMPARE(PurgeByDate(elsewhere, m_clock, m_feedback).purge(PurgeByDate::Kind::TeeTimes), 0);
    // The booking at 10:00 is record 3 now; record 5 is no more.
    QVERIFY(!here.bookings().read(5, read));
    QVERIFY(here.bookings().read(3, read));
    QCOMPARE(read.TeeTime, qint16(600));
    read.Carts = 2;
    QCOMPARE(here.bookings().rewrite(3, read), 0);
    const QByteArray onFile = ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.txt")));
    QCOMPARE(BookingRecord::decode(onFile.mid(2 * BookingRecord::Length, BookingRecord::Length)).Carts, qint16(2));
    QCOMPARE(ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.bak"))),
             ClubFolder::encodeAll(bookings()));
    QCOMPARE(here.bookings().ofDate(ClubFolder::dayCode(5)), (std::vector<int>{1, 2, 3}));
}

void TestReplacedFiles::aCancelFromASheetShownBeforeThePurgeNeverHitsAnotherBooking()
{
    DataSet here(m_folder->path());
    DataSet elsewhere(m_folder->path());
    QVERIFY(here.open(m_feedback));
    QVERIFY(elsewhere.open(m_feedback));
    TeeSheet sheet(here, m_clock, m_feedback);
    sheet.open(QStringLiteral("103"), ClubFolder::dayCode(5));
    const int row = rowAt(sheet, 600);
    QVERIFY(row > 0);
    sheet.pickRow(row, TeeSheet::PickBy::Enter);
    QCOMPARE(sheet.state().SelectedBooking, 5);

    QCOMPARE(PurgeByDate(elsewhere, m_clock, m_feedback).purge(PurgeByDate::Kind::TeeTimes), 0);
    const QByteArray purged = ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.txt")));
    const QByteArray backup = ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.bak")));
    sheet.cancel();
    // Either the group at 10:00 is cancelled in the new file, or nothing is written at all.
    const QByteArray after = ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.txt")));
    QCOMPARE(ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.bak"))), backup);
    QCOMPARE(after.size(), purged.size());
    for (int n = 0; n < 3; ++n) {
        const BookingRecord b = BookingRecord::decode(after.mid(n * BookingRecord::Length, BookingRecord::Length));
        if (b.TeeTime != 600)
            QCOMPARE(after.mid(n * BookingRecord::Length, BookingRecord::Length),
                     purged.mid(n * BookingRecord::Length, BookingRecord::Length));
    }

    // After the sheet shows the day as it now is, the cancel lands on the group at 10:00.
    sheet.open(QStringLiteral("103"), ClubFolder::dayCode(5));
    sheet.pickRow(rowAt(sheet, 600), TeeSheet::PickBy::Enter);
    sheet.cancel();
    here.bookings().refresh();
    BookingRecord cancelled;
    QVERIFY(here.bookings().read(3, cancelled));
    QCOMPARE(cancelled.TeeTime, qint16(600));
    QVERIFY(cancelled.isCancelled());
    QCOMPARE(ClubFolder::readFile(m_folder->filePath(QStringLiteral("resbook.bak"))), backup);
}

void TestReplacedFiles::anAppendWaitingForTheLockGoesIntoTheFileNowInPlace_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("leftBehind");
    QTest::newRow("members.txt") << "members.txt"
                                 << "members.bak";
    QTest::newRow("resbook.txt") << "resbook.txt"
                                 << "resbook.bak";
    QTest::newRow("rtimes.txt") << "rtimes.txt"
                                << "rtimes.bak";
    QTest::newRow("carts.txt") << "carts.txt"
                               << "carts.txt.old";
}

void TestReplacedFiles::anAppendWaitingForTheLockGoesIntoTheFileNowInPlace()
{
    QFETCH(QString, fileName);
    QFETCH(QString, leftBehind);
    DataSet here(m_folder->path());
    QVERIFY(here.open(m_feedback));
    const QByteArray before = ClubFolder::readFile(m_folder->filePath(fileName));
    QProcess other;
    other.start(QStringLiteral(LINKSTAR_BINARY_DIR "/tests/helper_lateappend"), {m_folder->path(), fileName});
    QVERIFY(other.waitForReadyRead(30000));
    QCOMPARE(other.readLine(), QByteArray("open\n"));
    {
        RecordFile::Lock lock(fileOf(here, fileName));
        other.write("go\n");
        QVERIFY(other.waitForBytesWritten(30000));
        const QString path = m_folder->filePath(fileName);
        QDeadlineTimer waited(30000);
        while (!someoneWaitsForTheLock(path) && !waited.hasExpired())
            QTest::qWait(5);
        QVERIFY(someoneWaitsForTheLock(path));
        QCOMPARE(replaceUnderLock(here, fileName, m_feedback, m_clock), 0);
    }
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);

    // The file left behind is the previous one, byte for byte; the new record is in the file in use.
    QCOMPARE(ClubFolder::readFile(m_folder->filePath(leftBehind)), before);
    const QByteArray now = ClubFolder::readFile(m_folder->filePath(fileName));
    if (fileName == QLatin1String(DataSet::CartsFile))
        QCOMPARE(CartRecord::decode(now).AddedCarts, qint16(6));
    else
        QVERIFY(now.contains("LATECOMER"));
}

QTEST_GUILESS_MAIN(TestReplacedFiles)
#include "tst_replacedfiles.moc"
