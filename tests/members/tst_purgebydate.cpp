/*
 * Tests PurgeByDate, which drops bookings or restricted-time records dated before a cut-off from
 * the clock's today. Each test fills a fresh DataFolder through small record builders and runs a
 * purge with a FixedClock. It then checks the records left, the day index and file sizes, and that
 * the previous file is kept as a .bak. PurgeCommand is also run to check the confirming question
 * and Cancel. A replaced rename function makes the file swap fail part-way, and the tests then
 * check that the data file, the backup and the index stay as they were and that no temporary file
 * is left behind.
 */
#include "members/purgebydate.h"
#include "members/purgecommand.h"
#include "store/conversions.h"
#include "support/datafolder.h"
#include "support/fixedclock.h"
#include "ui/screencontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cerrno>

namespace {
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, which then fails any compare against
    // real contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every booking is for the same member and tee time with one player, so only its date and player
// name tell records apart.
int addBooking(DataSet& data, const QDate& date, const QString& player)
{
    BookingRecord booking = BookingRecord::blank();
    booking.MemberCode = 999;
    booking.DateCode = Conversions::codeOf(date);
    booking.TeeTime = 480;
    booking.Players = 1;
    booking.Player1 = player;
    int number = 0;
    // The data set passes back the new record's number; the tests use it to check where new
    // bookings land.
    data.bookings().add(booking, &number);
    return number;
}

int addRestriction(DataSet& data, const QDate& date, const QString& name)
{
    RestrictionRecord record = RestrictionRecord::blank();
    record.EventDate = Conversions::codeOf(date);
    // Only the first entry of the day is filled, with a time range inside one day.
    record.EventName[0] = name;
    record.StartMin[0] = 480;
    record.EndMin[0] = 600;
    int number = 0;
    data.restrictions().append(record, &number);
    return number;
}

// Takes its argument by value and returns it sorted, for the cases where the order of record
// numbers within a day is not part of the check.
std::vector<int> sorted(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<qint32> bookingDates(DataSet& data)
{
    QList<qint32> dates;
    // Record numbers start at 1 and run to count(), in file order.
    for (int n = 1; n <= data.bookings().count(); ++n)
        dates << data.bookings().readOrBlank(n).DateCode;
    return dates;
}

// The names in the data folder other than the data files and their backups: what a rebuild may
// have left behind.
QStringList strayFiles(const QString& folder)
{
    QStringList stray;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // The open data set's journal.
        if (name.startsWith(QLatin1String(".linkstar-journal-")))
            continue;
        // Every data file and backup is one base name with a single .txt or .bak extension; a name
        // like "resbook.txt.tmp" has two dots and counts as stray.
        if (name.count(u'.') != 1 || !(name.endsWith(QLatin1String(".txt")) || name.endsWith(QLatin1String(".bak"))))
            stray << name;
    }
    return stray;
}

// Shorthand for the stored date code of a calendar date.
qint32 code(int year, int month, int day)
{
    return Conversions::codeOf(QDate(year, month, day));
}
} // namespace

// Each private slot is one test; the _data slots supply rows to the slot of the same name.
class TestPurgeByDate : public QObject
{
    Q_OBJECT
private slots:
    void teeTimesOnThe20th();
    void cutOffCountsCalendarDays_data();
    void cutOffCountsCalendarDays();
    void secondPurgeReplacesTheBackup();
    void restrictedTimesOnThe20th();
    void questionTextsAndCancel_data();
    void questionTextsAndCancel();
    void interruptedBeforeTheNewFileTakesItsName_data();
    void interruptedBeforeTheNewFileTakesItsName();
    void newFileInPlaceButNotOpenedIsNotCalledUnchanged();
};

void TestPurgeByDate::teeTimesOnThe20th()
{
    DataFolder folder;
    DataSet& data = folder.data();
    // With today 20 May the cut-off is 14 May (20 - 6), so the 10th and both 13ths go and five
    // bookings are kept: 14, 15, 20, 14, 25.
    for (int day : {10, 13, 14, 15, 20, 14, 25, 13})
        addBooking(data, QDate(2024, 5, day), QStringLiteral("DAY%1").arg(day));
    // Record 3 is the first 14 May booking; after the purge it is record 1, which the check below
    // finds still cancelled.
    data.bookings().cancel(3); // a cancelled booking goes by its date like any other
    const QByteArray before = contentsOf(folder.filePath("resbook.txt"));

    FixedClock clock(QDate(2024, 5, 20));
    PurgeByDate purge(data, clock, folder.feedback());
    QCOMPARE(purge.purge(PurgeByDate::Kind::TeeTimes), 0);

    QCOMPARE(bookingDates(data), (QList<qint32>{code(2024, 5, 14), code(2024, 5, 15), code(2024, 5, 20),
                                                code(2024, 5, 14), code(2024, 5, 25)}));
    QVERIFY(data.bookings().readOrBlank(1).isCancelled());
    // The kept 14, 15 and 20 take numbers 1 to 3, so the 20 May booking is now record 3.
    QCOMPARE(data.bookings().readOrBlank(3).Player1.trimmed(), QStringLiteral("DAY20"));
    // The backup holds the whole file from before the purge, byte for byte.
    QCOMPARE(contentsOf(folder.filePath("resbook.bak")), before);
    QVERIFY(strayFiles(folder.path()).isEmpty());
    QVERIFY(folder.feedback().messages.isEmpty());

    // The day index points at the new record numbers.
    QCOMPARE(data.bookings().dayIndex().size(), std::size_t(5));
    QCOMPARE(sorted(data.bookings().ofDate(code(2024, 5, 14))), (std::vector<int>{1, 4}));
    QCOMPARE(data.bookings().ofDate(code(2024, 5, 15)), std::vector<int>{2});
    QCOMPARE(data.bookings().ofDate(code(2024, 5, 20)), std::vector<int>{3});
    QCOMPARE(data.bookings().ofDate(code(2024, 5, 25)), std::vector<int>{5});
    QVERIFY(data.bookings().ofDate(code(2024, 5, 13)).empty());
    QVERIFY(data.bookings().ofDate(code(2024, 5, 10)).empty());

    // New bookings go to the end of the new file.
    QCOMPARE(addBooking(data, QDate(2024, 5, 30), QStringLiteral("NEW")), 6);
    // The rebuilt file holds only whole records: the five kept plus the new one, with nothing left
    // over from before.
    QCOMPARE(QFileInfo(folder.filePath("resbook.txt")).size(), qint64(6 * BookingRecord::Length));
}

void TestPurgeByDate::cutOffCountsCalendarDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<bool>("kept");
    // On 3 March 2023 the cut-off is 25 February (six days back across a 28-day February); on 3
    // March 2024 it is 26 February because of 29 February.
    QTest::newRow("3 March keeps 28 February") << QDate(2023, 3, 3) << QDate(2023, 2, 28) << true;
    QTest::newRow("3 March keeps 25 February") << QDate(2023, 3, 3) << QDate(2023, 2, 25) << true;
    QTest::newRow("3 March drops 24 February") << QDate(2023, 3, 3) << QDate(2023, 2, 24) << false;
    QTest::newRow("leap year: 3 March keeps 26 February") << QDate(2024, 3, 3) << QDate(2024, 2, 26) << true;
    QTest::newRow("leap year: 3 March drops 25 February") << QDate(2024, 3, 3) << QDate(2024, 2, 25) << false;
    // The count crosses a year end: 2 January 2025 minus six days is 27 December 2024.
    QTest::newRow("2 January keeps 27 December") << QDate(2025, 1, 2) << QDate(2024, 12, 27) << true;
    QTest::newRow("2 January drops 26 December") << QDate(2025, 1, 2) << QDate(2024, 12, 26) << false;
    QTest::newRow("today stays") << QDate(2024, 7, 1) << QDate(2024, 7, 1) << true;
    QTest::newRow("future stays") << QDate(2024, 7, 1) << QDate(2025, 1, 1) << true;
}

void TestPurgeByDate::cutOffCountsCalendarDays()
{
    QFETCH(QDate, today);
    QFETCH(QDate, dated);
    QFETCH(bool, kept);
    DataFolder folder;
    addBooking(folder.data(), dated, QStringLiteral("PLAYER"));
    addRestriction(folder.data(), dated, QStringLiteral("OPEN"));
    FixedClock clock(today);
    PurgeByDate purge(folder.data(), clock, folder.feedback());
    // Both kinds run on the same dates, so a booking and a restriction on one day share a cut-off.
    QCOMPARE(purge.purge(PurgeByDate::Kind::TeeTimes), 0);
    QCOMPARE(purge.purge(PurgeByDate::Kind::RestrictedTimes), 0);
    QCOMPARE(folder.data().bookings().count(), kept ? 1 : 0);
    // findByDate gives a positive record number when a record for that date exists.
    QCOMPARE(folder.data().restrictions().findByDate(Conversions::codeOf(dated)) > 0, kept);
}

void TestPurgeByDate::secondPurgeReplacesTheBackup()
{
    DataFolder folder;
    DataSet& data = folder.data();
    // With today 10 June the cut-off is 4 June, so the first purge drops only 1 June and keeps
    // three bookings.
    for (int day : {1, 8, 15, 22})
        addBooking(data, QDate(2024, 6, day), QStringLiteral("JUNE%1").arg(day));
    FixedClock clock(QDate(2024, 6, 10));
    PurgeByDate purge(data, clock, folder.feedback());
    QCOMPARE(purge.purge(PurgeByDate::Kind::TeeTimes), 0);
    const QByteArray afterFirst = contentsOf(folder.filePath("resbook.txt"));
    QCOMPARE(afterFirst.size(), 3 * BookingRecord::Length);

    // Same PurgeByDate object with a moved clock; the cut-off is now 15 June, so 8 June goes.
    clock.setToday(QDate(2024, 6, 21));
    QCOMPARE(purge.purge(PurgeByDate::Kind::TeeTimes), 0);
    // The backup now holds the file left by the first purge, not the original four bookings.
    QCOMPARE(contentsOf(folder.filePath("resbook.bak")), afterFirst);
    QCOMPARE(bookingDates(data), (QList<qint32>{code(2024, 6, 15), code(2024, 6, 22)}));
    // Only the current file and one backup remain; nothing else named resbook is left behind.
    QCOMPARE(QDir(folder.path()).entryList({"resbook*"}, QDir::Files | QDir::Hidden),
             (QStringList{"resbook.bak", "resbook.txt"}));
}

void TestPurgeByDate::restrictedTimesOnThe20th()
{
    DataFolder folder;
    DataSet& data = folder.data();
    addRestriction(data, QDate(2024, 5, 12), QStringLiteral("SPRING CUP"));
    addRestriction(data, QDate(2024, 5, 13), QStringLiteral("LADIES LEAGUE"));
    addRestriction(data, QDate(2024, 5, 21), QStringLiteral("MENS LEAGUE"));
    // A date whose entries were all deleted stays by its date as well.
    RestrictionRecord empty = RestrictionRecord::blank();
    empty.EventDate = code(2024, 5, 14);
    data.restrictions().append(empty);
    const QByteArray before = contentsOf(folder.filePath("rtimes.txt"));

    FixedClock clock(QDate(2024, 5, 20));
    // Cut-off 14 May: the 12th and 13th go and the 21st and the empty 14th stay in their old order
    // as records 1 and 2.
    QCOMPARE(PurgeByDate(data, clock, folder.feedback()).purge(PurgeByDate::Kind::RestrictedTimes), 0);

    QCOMPARE(data.restrictions().count(), 2);
    RestrictionRecord found;
    QCOMPARE(data.restrictions().findByDate(code(2024, 5, 21), &found), 1);
    QCOMPARE(found.EventName[0].trimmed(), QStringLiteral("MENS LEAGUE"));
    QCOMPARE(data.restrictions().findByDate(code(2024, 5, 14)), 2);
    QCOMPARE(data.restrictions().findByDate(code(2024, 5, 13)), 0);
    QCOMPARE(contentsOf(folder.filePath("rtimes.bak")), before);
    // The kept records are the old file minus its first two records, so the rebuild copies the
    // kept bytes unchanged.
    QCOMPARE(contentsOf(folder.filePath("rtimes.txt")), before.mid(2 * RestrictionRecord::Length));
}

void TestPurgeByDate::questionTextsAndCancel_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");
    QTest::newRow("tee times") << "T"
                               << "resbook"
                               << "This Deletes Tee-Times Older Than -7 Days!";
    QTest::newRow("restricted times") << "R"
                                      << "rtimes"
                                      << "This Deletes Reserved Times Older Than -7 Days!";
}

void TestPurgeByDate::questionTextsAndCancel()
{
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(QString, question);
    DataFolder folder;
    addBooking(folder.data(), QDate(2024, 1, 5), QStringLiteral("OLD"));
    addRestriction(folder.data(), QDate(2024, 1, 5), QStringLiteral("OLD CUP"));
    const QByteArray before = contentsOf(folder.filePath(file + ".txt"));
    FixedClock clock(QDate(2024, 5, 20));
    // PurgeCommand is given the screen context and a mode letter, T or R, that picks which file to
    // purge.
    const ScreenContext context{folder.data(), clock, folder.feedback()};

    folder.feedback().answerNext({Feedback::Answer::Cancel});
    PurgeCommand::run(context, mode);
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions[0].text, question);
    QCOMPARE(folder.feedback().questions[0].title, QStringLiteral("Attention!"));
    QCOMPARE(folder.feedback().questions[0].icon, Feedback::Icon::Critical);
    // Enter on the question changes nothing.
    QVERIFY(folder.feedback().questions[0].safeDefault);
    QCOMPARE(contentsOf(folder.filePath(file + ".txt")), before);
    QVERIFY(!QFile::exists(folder.filePath(file + ".bak")));

    folder.feedback().answerNext({Feedback::Answer::Ok});
    PurgeCommand::run(context, mode);
    // The single record is dated 5 January, well before the cut-off from 20 May, so confirming
    // empties the file and the backup keeps the old contents.
    QCOMPARE(QFileInfo(folder.filePath(file + ".txt")).size(), qint64(0));
    QCOMPARE(contentsOf(folder.filePath(file + ".bak")), before);
}

void TestPurgeByDate::interruptedBeforeTheNewFileTakesItsName_data()
{
    // Which call to the rename function fails, counting from 1.
    QTest::addColumn<int>("failingRename");
    QTest::newRow("backup name") << 1;
    QTest::newRow("data file name") << 2;
}

void TestPurgeByDate::interruptedBeforeTheNewFileTakesItsName()
{
    QFETCH(int, failingRename);
    DataFolder folder;
    DataSet& data = folder.data();
    // Cut-off on 20 August is 14 August, so only the 16th and 23rd would be kept.
    for (int day : {2, 9, 16, 23})
        addBooking(data, QDate(2024, 8, day), QStringLiteral("AUG%1").arg(day));
    const QByteArray before = contentsOf(folder.filePath("resbook.txt"));
    // A distinct earlier backup, so the test can tell whether the purge replaced it before
    // failing.
    QFile oldBackup(folder.filePath("resbook.bak"));
    QVERIFY(oldBackup.open(QIODevice::WriteOnly));
    oldBackup.write("an older generation");
    oldBackup.close();

    FixedClock clock(QDate(2024, 8, 20));
    PurgeByDate purge(data, clock, folder.feedback());
    int renames = 0;
    qint64 newFileSize = -1;
    purge.setRename([&](const QString& from, const QString& to) {
        // Calls before the chosen one go through the real rename; the chosen one records the size
        // of the pending file and reports EIO.
        if (++renames < failingRename)
            return PurgeRebuild::systemRename(from, to);
        // The kept records are on disk, whole, under a temporary name beside resbook.txt.
        const QStringList pending = QDir(folder.path()).entryList({"resbook.txt.*"}, QDir::Files);
        // Of the names starting with resbook.txt., those not ending in .bak are the rebuilt data;
        // newFileSize stays -1 if none is found, which fails the size check.
        for (const QString& name : pending) {
            if (!name.endsWith(QLatin1String(".bak")))
                newFileSize = QFileInfo(QDir(folder.path()).filePath(name)).size();
        }
        return EIO;
    });
    QVERIFY(purge.purge(PurgeByDate::Kind::TeeTimes) != 0);

    // Two kept records, written in full before the swap was attempted.
    QCOMPARE(newFileSize, qint64(2 * BookingRecord::Length));
    QCOMPARE(contentsOf(folder.filePath("resbook.txt")), before);
    // When the first rename fails, the earlier backup is untouched; when the second fails, the
    // backup already holds the old data while resbook.txt still holds it too.
    if (failingRename == 1)
        QCOMPARE(contentsOf(folder.filePath("resbook.bak")), QByteArray("an older generation"));
    else
        QCOMPARE(contentsOf(folder.filePath("resbook.bak")), before);
    // The failed swap leaves no temporary file in the folder.
    QVERIFY(strayFiles(folder.path()).isEmpty());
    QCOMPARE(folder.feedback().messageTexts(),
             QStringList{QStringLiteral("Purge Not Completed! File Unchanged. Error Number 57")});
    // The day index still points at the original record numbers, 1 and 4, because the old file
    // stays in use.
    QCOMPARE(data.bookings().ofDate(code(2024, 8, 2)), std::vector<int>{1});
    QCOMPARE(data.bookings().ofDate(code(2024, 8, 23)), std::vector<int>{4});
}

void TestPurgeByDate::newFileInPlaceButNotOpenedIsNotCalledUnchanged()
{
    DataFolder folder;
    DataSet& data = folder.data();
    // The 2nd is before the cut-off of 14 August, so the purge has a record to drop and must swap
    // files.
    for (int day : {2, 16})
        addBooking(data, QDate(2024, 8, day), QStringLiteral("AUG%1").arg(day));
    FixedClock clock(QDate(2024, 8, 20));
    PurgeByDate purge(data, clock, folder.feedback());
    const QString path = folder.filePath("resbook.txt");
    purge.setRename([&](const QString& from, const QString& to) {
        // Each rename is the real one; only after the new file takes the data file's name is the
        // path replaced.
        const int error = PurgeRebuild::systemRename(from, to);
        // Once the new file has its name, something takes that name away before it is opened: a
        // folder where a file cannot be opened, not even by root.
        if (error == 0 && to == path && QFile::remove(path))
            QDir().mkdir(path);
        return error;
    });
    QVERIFY(purge.purge(PurgeByDate::Kind::TeeTimes) != 0);
    // One message is reported, and it is an error number rather than the "File Unchanged" text,
    // since the new file did take the data file's name.
    QCOMPARE(folder.feedback().messages.size(), 1);
    QVERIFY(folder.feedback().messages.first().text.startsWith(QLatin1String("Error Number ")));
}

// QTEST_MAIN provides main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPurgeByDate)
#include "tst_purgebydate.moc"
