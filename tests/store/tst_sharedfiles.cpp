// Several workstations on one data folder: appends never collide, and what another one writes is seen.
#include "store/memberlookup.h"
#include "support/datafolder.h"

#include <QProcess>
#include <QSet>
#include <QTest>

namespace {
// LINKSTAR_BINARY_DIR must be a string literal, since it is joined to "/tests/" at compile time.
QString helper(const char* name)
{
    return QStringLiteral(LINKSTAR_BINARY_DIR "/tests/") + QLatin1String(name);
}
} // namespace

class TestSharedFiles : public QObject
{
    Q_OBJECT
private slots:
    void twoProcessesAppendingAtOnceWriteDistinctRecords();
    void aBookingAppendedElsewhereIsFoundWithoutARestart();
    void aBookingsFileReplacedElsewhereIsIndexedAnew();
    void aDatesBookingsAreReadAsOnFileNow();
    void membersAppendedElsewhereAreFound();
};

void TestSharedFiles::twoProcessesAppendingAtOnceWriteDistinctRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.txt");
    QProcess first, second;
    // Both helpers start before either one is waited on, so their 500 appends each run at the same
    // time.
    first.start(helper("helper_appender"), {path, "500", "A"});
    second.start(helper("helper_appender"), {path, "500", "B"});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // With 1000 records of 8 bytes, a record written over another would shorten the file, and the
    // set counts a repeated slice only once.
    QCOMPARE(all.size(), 1000 * 8);
    QSet<QByteArray> records;
    for (int i = 0; i < 1000; ++i)
        records.insert(all.mid(i * 8, 8));
    QCOMPARE(records.size(), 1000);
}

void TestSharedFiles::aBookingAppendedElsewhereIsFoundWithoutARestart()
{
    DataFolder folder;
    const qint32 date = 2026 * 420 + 12 * 32 + 20;
    // This first query runs while the date is still empty, so the later find shows that records
    // appended by another process reach the date lookup.
    QCOMPARE(folder.data().bookings().ofDate(date).size(), std::size_t(0));
    QCOMPARE(QProcess::execute(helper("helper_booker"), {folder.path(), QString::number(date), "480"}), 0);
    const std::vector<int> found = folder.data().bookings().ofDate(date);
    QCOMPARE(found.size(), std::size_t(1));
    BookingRecord booking;
    QVERIFY(folder.data().bookings().read(found[0], booking));
    QCOMPARE(booking.Player1.trimmed(), QStringLiteral("ELSEWHERE"));
    // This workstation's own next booking goes after the other one.
    BookingRecord own = BookingRecord::blank();
    own.DateCode = date;
    own.TeeTime = 488;
    int number = 0;
    QCOMPARE(folder.data().bookings().add(own, &number), 0);
    // Record numbers start at 1 and the other process's booking is 1, so this add goes to 2 after
    // it instead of over it.
    QCOMPARE(number, 2);
    QCOMPARE(folder.data().bookings().ofDate(date).size(), std::size_t(2));
}

void TestSharedFiles::aBookingsFileReplacedElsewhereIsIndexedAnew()
{
    DataFolder folder;
    const qint32 date = 2026 * 420 + 12 * 32 + 20;
    for (int time : {480, 488, 496}) {
        BookingRecord booking = BookingRecord::blank();
        booking.DateCode = date;
        booking.TeeTime = qint16(time);
        QCOMPARE(folder.data().bookings().add(booking), 0);
    }
    // Another workstation purges: the file is rebuilt under a new name and renamed over the old one.
    const QString path = folder.filePath("resbook.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // Skips the first two 166-byte records, keeping the booking at 496.
    const QByteArray kept = old.readAll().mid(2 * 166); // only the third booking stays
    old.close();
    QFile fresh(path + ".new");
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.write(kept);
    fresh.close();
    // A POSIX rename replaces the existing file in one step, as another workstation's purge does.
    QVERIFY(::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) == 0);

    const std::vector<int> found = folder.data().bookings().ofDate(date);
    // The one remaining record is now number 1, so numbers kept from before the rename would point
    // at the wrong record.
    QCOMPARE(found, std::vector<int>{1});
    QCOMPARE(folder.data().bookings().readOrBlank(1).TeeTime, 496);
}

namespace {
BookingRecord booking(qint32 date, int time, const QString& player = QString())
{
    BookingRecord b = BookingRecord::blank();
    b.DateCode = date;
    b.TeeTime = qint16(time);
    b.Players = 1;
    b.Player1 = player;
    return b;
}

// "number time player status" of each of the date's bookings, as visited.
QStringList visited(BookingStore& bookings, qint32 date, int stopAfter = 1000)
{
    // Each visit adds one line, and the callback returns false once stopAfter lines are collected,
    // which ends the walk; a blank Status trims to empty and leaves a trailing space.
    QStringList seen;
    bookings.forEachOfDate(date, [&](int number, const BookingRecord& b) {
        seen << QStringLiteral("%1 %2 %3 %4").arg(number).arg(b.TeeTime).arg(b.Player1.trimmed(), b.Status.trimmed());
        return seen.size() < stopAfter;
    });
    return seen;
}
} // namespace

void TestSharedFiles::aDatesBookingsAreReadAsOnFileNow()
{
    DataFolder here;
    // A second DataSet on the same folder plays the other workstation.
    DataSet elsewhere(here.path());
    RecordingFeedback feedback;
    QVERIFY(elsewhere.open(feedback));
    const qint32 day = 2026 * 420 + 12 * 32 + 20;
    const qint32 dayAfter = day + 1;
    const qint32 dayBefore = day - 1;
    BookingStore& bookings = here.data().bookings();
    // The day's bookings lie far apart in the file: records 1, 2 and 13.
    QCOMPARE(bookings.add(booking(day, 480, "ADAMS")), 0);
    QCOMPARE(bookings.add(booking(day, 488, "BAKER")), 0);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(bookings.add(booking(dayAfter, 480 + 8 * i)), 0);
    QCOMPARE(bookings.add(booking(day, 496, "CLARK")), 0);
    QCOMPARE(visited(bookings, day), (QStringList{"1 480 ADAMS ", "2 488 BAKER ", "13 496 CLARK "}));

    // Another workstation cancels one in place and renames another: the file's length stays.
    BookingRecord cancelled = elsewhere.bookings().readOrBlank(2);
    cancelled.Status = QStringLiteral("C");
    QCOMPARE(elsewhere.bookings().rewrite(2, cancelled), 0);
    BookingRecord renamed = elsewhere.bookings().readOrBlank(13);
    renamed.Player1 = QStringLiteral("CLERK");
    QCOMPARE(elsewhere.bookings().rewrite(13, renamed), 0);
    // The file's length did not change, yet the walk shows both edits.
    QCOMPARE(visited(bookings, day), (QStringList{"1 480 ADAMS ", "2 488 BAKER C", "13 496 CLERK "}));

    // It appends to the day and to the day before: each is found under its own date, the day's new
    // booking after those it had.
    QCOMPARE(elsewhere.bookings().add(booking(day, 504, "DAVIS")), 0);
    QCOMPARE(elsewhere.bookings().add(booking(dayBefore, 600, "EVANS")), 0);
    // The other workstation's appends are records 14 and 15, each listed under its own date, while
    // the ten bookings of the next day stay as they were.
    QCOMPARE(visited(bookings, day), (QStringList{"1 480 ADAMS ", "2 488 BAKER C", "13 496 CLERK ", "14 504 DAVIS "}));
    QCOMPARE(visited(bookings, dayBefore), QStringList{"15 600 EVANS "});
    QCOMPARE(bookings.ofDate(dayAfter).size(), std::size_t(10));
    // And a booking of this workstation's own goes to its date too.
    QCOMPARE(bookings.add(booking(dayBefore, 608, "FOX")), 0);
    QCOMPARE(visited(bookings, dayBefore), (QStringList{"15 600 EVANS ", "16 608 FOX "}));
    // With stopAfter 2 the walk ends after two records, though the day has four.
    QCOMPARE(visited(bookings, day, 2), (QStringList{"1 480 ADAMS ", "2 488 BAKER C"}));
}

void TestSharedFiles::membersAppendedElsewhereAreFound()
{
    DataFolder here;
    DataSet elsewhere(here.path());
    RecordingFeedback feedback;
    QVERIFY(elsewhere.open(feedback));
    MemberRecord member = MemberRecord::blank();
    member.MemberCode = 777;
    member.LastName = QStringLiteral("NEWCOMER");
    QCOMPARE(elsewhere.members().append(member), 0);
    // The member appended by the other DataSet is found at record 2 without reopening this one,
    // both by code and by the name prefix "NEW".
    QCOMPARE(here.data().members().findByCode(777), 2);
    QCOMPARE(MemberLookup::find(here.data().members(), QStringLiteral("NEW"), here.feedback()).size(), 1);
}

QTEST_GUILESS_MAIN(TestSharedFiles)
#include "tst_sharedfiles.moc"
