// The weekday grid of restricted periods by member class and its Save into the settings.
#include "restrict/weekdayrestrictions.h"
#include "support/datafolder.h"

#include <QTest>

class TestWeekdayRestrictions : public QObject
{
    Q_OBJECT
private slots:
    void gridShowsTheSettings();
    void clickingAPlacesThePair_data();
    void clickingAPlacesThePair();
    void saveWritesEveryDayIntoTheSettingsRecord();
    void nothingIsWrittenBeforeSave();
};

void TestWeekdayRestrictions::gridShowsTheSettings()
{
    DataFolder folder;
    SettingsRecord& s = folder.data().settings();
    // Day 1 is Sunday and column c reads element c - 1, so cell(1, 1) and cell(1, 2) show 480 and
    // 600 minutes as 08:00 and 10:00.
    s.RestrictSun[0] = 480;
    s.RestrictSun[1] = 600;
    s.RestrictSat[11] = 1065;
    s.RestrictWed[4] = -5;
    const WeekdayRestrictions grid(folder.data());
    QCOMPARE(grid.cell(1, 1), QStringLiteral("08:00"));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("10:00"));
    // Day 7 is Saturday; 1065 minutes is 17 × 60 + 45, shown as 17:45.
    QCOMPARE(grid.cell(7, 12), QStringLiteral("17:45"));
    QCOMPARE(grid.cell(4, 5), QString()); // below 1 shows empty
    QCOMPARE(grid.cell(2, 1), QString());
}

void TestWeekdayRestrictions::clickingAPlacesThePair_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("startColumn");
    // Each case clicks a column on Tuesday; the pair it lands in starts at the odd column, so
    // column 4 lands in 3 and 4, and column 12 in 11 and 12.
    QTest::newRow("start column") << 3 << "09:00"
                                  << "11:30" << 3;
    QTest::newRow("end column") << 4 << "09:00"
                                << "11:30" << 3;
    QTest::newRow("end column, start only") << 12 << "15:30"
                                            << "" << 11;
    // Two empty boxes clear both cells of the clicked pair.
    QTest::newRow("both boxes empty clear the pair") << 1 << ""
                                                     << "" << 1;
}

void TestWeekdayRestrictions::clickingAPlacesThePair()
{
    QFETCH(int, column);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, startColumn);
    DataFolder folder;
    // Every Tuesday element k is filled with 60 × (k + 1) minutes, so column k shows k whole
    // hours, such as 05:00 in column 5, and any cell changed outside the clicked pair fails the
    // check below.
    for (int k = 0; k < 12; ++k)
        folder.data().settings().RestrictTue[k] = qint16(60 * (k + 1));
    WeekdayRestrictions grid(folder.data());
    grid.place(3, column, start, end);
    QCOMPARE(grid.cell(3, startColumn), start);
    QCOMPARE(grid.cell(3, startColumn + 1), end);
    // The other pairs of the day and the other days keep their cells.
    for (int k = 1; k <= 12; ++k) {
        if (k != startColumn && k != startColumn + 1)
            QCOMPARE(grid.cell(3, k), QStringLiteral("%1:00").arg(k, 2, 10, QLatin1Char('0')));
    }
    // Monday, day 2, was never set and stays empty.
    QCOMPARE(grid.cell(2, startColumn), QString());
}

void TestWeekdayRestrictions::saveWritesEveryDayIntoTheSettingsRecord()
{
    DataFolder folder;
    folder.data().settings().RestrictFri[2] = 700;
    WeekdayRestrictions grid(folder.data());
    // Both "0800" and "15:30" forms are taken as times.
    grid.place(1, 2, QStringLiteral("0800"), QStringLiteral("1000")); // Sunday, men
    grid.place(7, 11, QStringLiteral("15:30"), QString());            // Saturday, class B, start only
    // The end before the start is stored as given: 720 and 540, with no swapping or rejection.
    grid.place(2, 5, QStringLiteral("1200"), QStringLiteral("0900")); // Monday, class A, end before start
    // Column 3 is the pair of elements 2 and 3, so Friday's 700 minutes in element 2 are cleared
    // to 0.
    grid.place(6, 3, QString(), QString());                           // Friday, juniors cleared
    QVERIFY(!grid.saved());
    QCOMPARE(grid.save(), 0);
    QVERIFY(grid.saved());
    // Reopening reads the settings back from the file, so the values checked below are the ones
    // Save wrote.
    QVERIFY(folder.reopen());
    const SettingsRecord& s = folder.data().settings();
    QCOMPARE(s.RestrictSun[0], qint16(480));
    QCOMPARE(s.RestrictSun[1], qint16(600));
    QCOMPARE(s.RestrictSat[10], qint16(930));
    QCOMPARE(s.RestrictSat[11], qint16(0));
    QCOMPARE(s.RestrictMon[4], qint16(720));
    QCOMPARE(s.RestrictMon[5], qint16(540));
    QCOMPARE(s.RestrictFri[2], qint16(0));
    // The weekday fields lie one after another from byte 1784 of tset.txt.
    QFile file(folder.filePath(QStringLiteral("tset.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Sunday's first two elements, 480 and 600, lie at byte 1784 as two-byte values, low byte
    // first.
    QCOMPARE(bytes.mid(1784, 4), QByteArray("\xE0\x01\x58\x02", 4));
    // With twelve two-byte elements per day and Sunday first, Saturday starts at 1784 + 6 × 24 =
    // 1928, and element 10 lies 20 bytes further; it holds 930, followed by element 11 at 0.
    QCOMPARE(bytes.mid(1928 + 20, 4), QByteArray("\xA2\x03\x00\x00", 4));
}

void TestWeekdayRestrictions::nothingIsWrittenBeforeSave()
{
    DataFolder folder;
    WeekdayRestrictions grid(folder.data());
    grid.place(1, 1, QStringLiteral("08:00"), QStringLiteral("09:00"));
    // place changes only the grid: neither the settings in memory nor, after reopening, the file
    // hold the value until Save.
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(0));
    QVERIFY(folder.reopen());
    QCOMPARE(folder.data().settings().RestrictSun[0], qint16(0));
}

QTEST_MAIN(TestWeekdayRestrictions)
#include "tst_weekdayrestrictions.moc"
