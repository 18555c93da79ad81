/*
 * Checks the conversions the store relies on: text to a number, month-day-year text to a date code
 * and back, today from a clock, day counts between codes, typed times to minutes and back, the key
 * filter of entry fields, and member class names. Most tests are data-driven: each _data slot
 * fills a table, and its partner fetches one row per run and compares the result with that row. A
 * date code packs a date as year * 420 + month * 32 + day, the form the rows compute by hand.
 */
#include "store/conversions.h"
#include "support/fixedclock.h"

#include <QTest>

#include <limits>

using namespace Conversions;

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void numericValueOfText_data();
    void numericValueOfText();
    void dateToCodeAndBack_data();
    void dateToCodeAndBack();
    void todayFromTheClock();
    void daysBetweenCountsCalendarDays_data();
    void daysBetweenCountsCalendarDays();
    void daysBetweenCodesOfNoDate_data();
    void daysBetweenCodesOfNoDate();
    void timeToMinutesTable_data();
    void timeToMinutesTable();
    void minutesToTimeTable_data();
    void minutesToTimeTable();
    void keyFilterModes_data();
    void keyFilterModes();
    void classNames();
};

void TestConversions::numericValueOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Only the leading number counts. The parse stops at the first character that cannot continue
    // it, and text with no digits, including a bare sign or empty text, gives 0.
    QTest::newRow("leading zero") << "08" << 8.0;
    QTest::newRow("stops at colon") << "7:" << 7.0;
    QTest::newRow("leading blanks") << "   42abc" << 42.0;
    QTest::newRow("decimal") << "7.5" << 7.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
}

void TestConversions::numericValueOfText()
{
    QFETCH(QString, text);
    QTEST(numericValue(text), "value");
}

void TestConversions::dateToCodeAndBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("back");
    // The code is year * 420 + month * 32 + day, so 02-29-24 becomes 850080 + 64 + 29 = 850173.
    // Going back always writes dashes and a two-digit year.
    QTest::newRow("leap day") << "02-29-24" << 2024 * 420 + 2 * 32 + 29 << "02-29-24";
    QTest::newRow("slashes are not tested") << "12/25/05" << 2005 * 420 + 12 * 32 + 25 << "12-25-05";
    // Two-digit years of 90 and above fall in the 1900s and those below in the 2000s, so 90 is
    // 1990 and 89 is 2089.
    QTest::newRow("above 90 is 1900s") << "01-01-91" << 1991 * 420 + 1 * 32 + 1 << "01-01-91";
    QTest::newRow("90 is 1990") << "06-15-90" << 1990 * 420 + 6 * 32 + 15 << "06-15-90";
    QTest::newRow("89 is 2089") << "06-15-89" << 2089 * 420 + 6 * 32 + 15 << "06-15-89";
    QTest::newRow("four-digit system date") << "12-31-2024" << 2024 * 420 + 12 * 32 + 31 << "12-31-24";
    // With month 0 the two-digit year is not widened, giving 24 * 420 + 5 = 10085.
    QTest::newRow("month 0 keeps the bare year") << "00-05-24" << 24 * 420 + 5 << "00-05-24";
}

void TestConversions::dateToCodeAndBack()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(dateToCode(text), code);
    QTEST(codeToDate(code), "back");
}

void TestConversions::todayFromTheClock()
{
    // FixedClock pins today, so the expected text and code do not depend on when the test runs.
    // dateOf and codeOf must round-trip that code.
    const FixedClock clock(QDate(2026, 12, 13));
    QCOMPARE(todayText(clock), QStringLiteral("12-13-26"));
    QCOMPARE(todayCode(clock), 2026 * 420 + 12 * 32 + 13);
    QCOMPARE(dateOf(todayCode(clock)), QDate(2026, 12, 13));
    QCOMPARE(codeOf(QDate(2026, 12, 13)), todayCode(clock));
}

void TestConversions::daysBetweenCountsCalendarDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("same day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << 0;
    // Days are counted on the calendar, not by subtracting codes. 2024-02-28 to 2024-03-01 differs
    // by 97 - 92 = 5 in code but is 2 days in a leap year, and the year-end row differs by 44 in
    // code for 7 days.
    QTest::newRow("across February") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 2;
    QTest::newRow("across a year end") << QDate(2025, 12, 28) << QDate(2026, 1, 4) << 7;
    QTest::newRow("backwards") << QDate(2023, 3, 1) << QDate(2023, 2, 28) << -1;
}

void TestConversions::daysBetweenCountsCalendarDays()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QTEST(daysBetween(codeOf(from), codeOf(to)), "days");
}

void TestConversions::daysBetweenCodesOfNoDate_data()
{
    // A damaged file may hold any 32-bit date code; the difference is held to the int range.
    QTest::addColumn<qint32>("from");
    QTest::addColumn<qint32>("to");
    QTest::addColumn<int>("days");
    const qint32 today = codeOf(QDate(2024, 3, 1));
    // Code 5 is year 0, month 0, day 5, which names no date, so the result is the plain difference
    // 5 - today.
    QTest::newRow("no date, small") << today << 5 << 5 - today;
    // Lowest code minus today would fall below the int range, so the result is held at the lowest
    // int.
    QTest::newRow("lowest code") << today << std::numeric_limits<qint32>::min() << std::numeric_limits<int>::min();
    QTest::newRow("highest code from lowest")
        << std::numeric_limits<qint32>::min() << std::numeric_limits<qint32>::max() << std::numeric_limits<int>::max();
    QTest::newRow("lowest code from highest")
        << std::numeric_limits<qint32>::max() << std::numeric_limits<qint32>::min() << std::numeric_limits<int>::min();
    // Highest code minus -1 is one past the int range, so the result is held at the highest int.
    QTest::newRow("highest code") << -1 << std::numeric_limits<qint32>::max() << std::numeric_limits<int>::max();
}

void TestConversions::daysBetweenCodesOfNoDate()
{
    QFETCH(qint32, from);
    QFETCH(qint32, to);
    QTEST(daysBetween(from, to), "days");
}

void TestConversions::timeToMinutesTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    // One or two digits are whole hours (7 is 420). Three or four digits are hours and minutes
    // (730 is 7 * 60 + 30 = 450), and a colon between them is skipped.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("one digit") << "7" << 420;
    QTest::newRow("nine") << "9" << 540;
    QTest::newRow("two digits") << "17" << 1020;
    QTest::newRow("three digits") << "730" << 450;
    QTest::newRow("four digits") << "0730" << 450;
    QTest::newRow("with colon") << "7:30" << 450;
    QTest::newRow("afternoon") << "17:45" << 1065;
    QTest::newRow("typed 1530") << "1530" << 930;
    // Times are held to 24 hours: 2600 would be 1560 minutes and comes out as 1440. A negative
    // number gives 0.
    QTest::newRow("past 24 hours") << "2600" << 1440;
    QTest::newRow("negative") << "-5" << 0;
}

void TestConversions::timeToMinutesTable()
{
    QFETCH(QString, text);
    QTEST(timeToMinutes(text), "minutes");
}

void TestConversions::minutesToTimeTable_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    // Hours and minutes are each padded to two digits.
    QTest::newRow("6:00") << 360 << "06:00";
    QTest::newRow("17:59") << 1079 << "17:59";
    QTest::newRow("15:30") << 930 << "15:30";
    QTest::newRow("9:00") << 540 << "09:00";
}

void TestConversions::minutesToTimeTable()
{
    QFETCH(int, minutes);
    QTEST(minutesToTime(minutes), "text");
}

void TestConversions::keyFilterModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("beep");
    // Mode 0 capitalizes letters, mode 1 takes digits and backspace, mode 2 also takes dot and
    // minus, and mode 3 refuses digits. A refused key returns 0 and sets the beep flag, and Enter
    // (13) becomes Tab (9) in modes 0 and 1.
    QTest::newRow("capitals: letter") << 0 << int('a') << int('A') << false;
    QTest::newRow("capitals: digit passes") << 0 << int('5') << int('5') << false;
    QTest::newRow("capitals: Enter is Tab") << 0 << 13 << 9 << false;
    QTest::newRow("digits: digit") << 1 << int('7') << int('7') << false;
    QTest::newRow("digits: letter beeps") << 1 << int('a') << 0 << true;
    QTest::newRow("digits: dot beeps") << 1 << int('.') << 0 << true;
    QTest::newRow("digits: backspace") << 1 << 8 << 8 << false;
    QTest::newRow("digits: Enter is Tab") << 1 << 13 << 9 << false;
    QTest::newRow("signed: dot") << 2 << int('.') << int('.') << false;
    QTest::newRow("signed: minus") << 2 << int('-') << int('-') << false;
    QTest::newRow("signed: tab beeps") << 2 << 9 << 0 << true;
    QTest::newRow("signed: letter beeps") << 2 << int('x') << 0 << true;
    QTest::newRow("no digits: digit beeps") << 3 << int('3') << 0 << true;
    QTest::newRow("no digits: letter") << 3 << int('q') << int('Q') << false;
    QTest::newRow("no digits: blank") << 3 << int(' ') << int(' ') << false;
}

void TestConversions::keyFilterModes()
{
    QFETCH(int, mode);
    QFETCH(int, typed);
    bool beep = false;
    QTEST(keyFilter(typed, mode, &beep), "inserted");
    QTEST(beep, "beep");
}

void TestConversions::classNames()
{
    const QStringList letters = {"M", "L", "J", "S", "A", "B"};
    const QStringList names = {"MEN", "LADIES", "JUNIORS", "SENIORS", "CLASS A", "CLASS B"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(classLetter(c), letters[c]);
        QCOMPARE(className(c), names[c]);
    }
    // Class numbers run from 0 to 5; outside that range both the letter and the name are empty.
    QVERIFY(className(6).isEmpty());
    QVERIFY(classLetter(-1).isEmpty());
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
