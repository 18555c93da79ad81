// Damaged and hostile data files: truncated records, random bytes, values no screen would write. Each
// opens without a crash or a hang, and the tee sheet of any date builds in bounded time with no more
// rows than a day has minutes; saving and cancelling on it still work or are refused.
#include "hostilecases.h"
#include "hostiledataset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// No date may take longer, even in the sanitizer build; a hang never ends.
constexpr qint64 DateBoundMs = 10000;
} // namespace
using namespace HostileCases;

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void anyContentOpensAndEverySheetIsBounded_data();
    void anyContentOpensAndEverySheetIsBounded();
    void aFileBeyondTheRecordLimitIsAnOverflow_data();
    void aFileBeyondTheRecordLimitIsAnOverflow();
    void theSheetOfAnyDateIsBounded_data();
    void theSheetOfAnyDateIsBounded();
    void aHostDirectoryOfNoFolderIsAWrongPath();
    void counterFieldsAtTheirLimitsTakeAnotherBooking();
};

void TestHostileFiles::anyContentOpensAndEverySheetIsBounded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    for (const Case& c : HostileCases::all())
        QTest::newRow(qPrintable(c.name)) << c.file << c.bytes;
}

void TestHostileFiles::anyContentOpensAndEverySheetIsBounded()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const HostileDataSet::Outcome outcome = HostileDataSet(folder.path()).exercise(file, bytes);
    if (!outcome.opened) {
        // Settings that name a host directory of no folder are the one thing that stops the start.
        QCOMPARE(file, QStringLiteral("tset.txt"));
        QCOMPARE(outcome.messages, QStringList{QStringLiteral("Wrong Path! Enter New Path in Default Settings")});
        return;
    }
    QVERIFY(outcome.sheets > 0);
    QVERIFY2(outcome.mostRows <= DayLoader::MaxRows, qPrintable(QString::number(outcome.mostRows)));
    QVERIFY2(outcome.slowestMs < DateBoundMs, qPrintable(QString::number(outcome.slowestMs)));
}

void TestHostileFiles::aFileBeyondTheRecordLimitIsAnOverflow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("recordLength");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("opens");
    QTest::newRow("members full") << "members.txt" << MemberRecord::Length << 32767 << true;
    QTest::newRow("members beyond") << "members.txt" << MemberRecord::Length << 32768 << false;
    QTest::newRow("bookings full") << "resbook.txt" << BookingRecord::Length << 32767 << true;
    QTest::newRow("bookings beyond") << "resbook.txt" << BookingRecord::Length << 40000 << false;
    QTest::newRow("restrictions full") << "rtimes.txt" << RestrictionRecord::Length << 32767 << true;
    QTest::newRow("restrictions beyond") << "rtimes.txt" << RestrictionRecord::Length << 32768 << false;
}

void TestHostileFiles::aFileBeyondTheRecordLimitIsAnOverflow()
{
    QFETCH(QString, file);
    QFETCH(int, recordLength);
    QFETCH(int, records);
    QFETCH(bool, opens);
    // The records past the sound ones read as zeros: members with code 0, bookings of no date.
    QTemporaryDir folder;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    QByteArray bytes = ClubFolder::readFile(folder.filePath(file));
    bytes.resize(qsizetype(records) * recordLength, '\0');
    const HostileDataSet::Outcome outcome = HostileDataSet(folder.path()).exercise(file, bytes);
    QCOMPARE(outcome.opened, opens);
    if (!opens) {
        QCOMPARE(outcome.messages, QStringList{QStringLiteral("Error Number 6")});
        return;
    }
    QVERIFY(outcome.mostRows <= DayLoader::MaxRows);
    QVERIFY2(outcome.slowestMs < DateBoundMs, qPrintable(QString::number(outcome.slowestMs)));
    // A full file takes nothing more; the saves on it are refused with a message, not written.
    QCOMPARE(QFileInfo(folder.filePath(file)).size(), qint64(records) * recordLength);
}

void TestHostileFiles::theSheetOfAnyDateIsBounded_data()
{
    QTest::addColumn<qint32>("date");
    QTest::newRow("no date") << 0;
    QTest::newRow("before the first") << -1;
    QTest::newRow("smallest Long") << LongMin;
    QTest::newRow("largest Long") << LongMax;
    QTest::newRow("month 13, day 40") << 2024 * 420 + 13 * 32 + 40;
    QTest::newRow("month 0, day 0") << 2024 * 420;
    QTest::newRow("30 February") << 2024 * 420 + 2 * 32 + 30;
    QTest::newRow("year 0") << 3 * 32 + 5;
    QTest::newRow("year 99999") << 99999 * 420 + 3 * 32 + 5;
}

void TestHostileFiles::theSheetOfAnyDateIsBounded()
{
    // Codes of no calendar date are still codes: the day lists the usual rows and takes a booking.
    QFETCH(qint32, date);
    QTemporaryDir folder;
    QVERIFY(ClubFolder::writeSoundDataSet(folder.path()));
    FixedClock clock(ClubFolder::today());
    RecordingFeedback feedback;
    DataSet data(folder.path());
    QVERIFY(data.open(feedback));
    QElapsedTimer timer;
    timer.start();
    TeeSheet sheet(data, clock, feedback);
    sheet.open(QStringLiteral("101"), date);
    QCOMPARE(sheet.rowCount(), 96);
    sheet.pickRow(10, TeeSheet::PickBy::Enter);
    sheet.entries().players = QStringLiteral("4");
    QVERIFY(sheet.saveEntry());
    QVERIFY(sheet.row(10).isBooked());
    QCOMPARE(sheet.row(10).booking.DateCode, date);
    QVERIFY(timer.elapsed() < DateBoundMs);
}

void TestHostileFiles::aHostDirectoryOfNoFolderIsAWrongPath()
{
    QTemporaryDir folder;
    const QByteArray settings =
        settingsWith([](SettingsRecord& s) { s.HostDirectory = QStringLiteral("/nowhere/\x7f"); });
    const HostileDataSet::Outcome outcome =
        HostileDataSet(folder.path()).exercise(QStringLiteral("tset.txt"), settings);
    QVERIFY(!outcome.opened);
    QCOMPARE(outcome.messages, QStringList{QStringLiteral("Wrong Path! Enter New Path in Default Settings")});
}

void TestHostileFiles::counterFieldsAtTheirLimitsTakeAnotherBooking()
{
    // Monthly counters at the largest Long and the smallest: a booking and a cancel still save, and
    // no counter wraps round to the other end.
    QTemporaryDir folder;
    const QByteArray settings = settingsWith([](SettingsRecord& s) {
        s.MenPlayers.fill(LongMax);
        s.MonthCarts.fill(LongMax);
        s.MonthCancellations.fill(LongMax);
        s.LadiesPlayers.fill(LongMin);
    });
    const HostileDataSet::Outcome outcome =
        HostileDataSet(folder.path()).exercise(QStringLiteral("tset.txt"), settings);
    QVERIFY(outcome.opened);
    const SettingsRecord after =
        SettingsRecord::decode(ClubFolder::readFile(folder.filePath(QStringLiteral("tset.txt"))));
    QVERIFY(after.MenPlayers[2] > 0);
    QVERIFY(after.MonthCarts[2] > 0);
    QVERIFY(after.MonthCancellations[2] > 0);
    QVERIFY(after.LadiesPlayers[2] < 0);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
