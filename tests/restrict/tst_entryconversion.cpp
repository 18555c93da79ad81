// Typed dates, times and numbers of the Restricted Times screen's boxes.
#include "restrict/entryconversion.h"
#include "store/conversions.h"
#include "support/fixedclock.h"

#include <QTest>

// Data-driven conversion tests. Each _data slot builds a table of rows, and the slot of the same
// name without _data runs once for each row.
class TestEntryConversion : public QObject
{
    Q_OBJECT
private slots:
    void dateEntry_data();
    void dateEntry();
    void timeEntry_data();
    void timeEntry();
    void wholeNumber_data();
    void wholeNumber();
    void calendarDateRunsOnPastTheMonthsEnd_data();
    void calendarDateRunsOnPastTheMonthsEnd();
};

void TestEntryConversion::dateEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("beep");
    // Today is 05-06-24.
    QTest::newRow("D is today") << "D"
                                << "05-06-24" << false;
    // Today is May 6, so one or two digits pick a day of May 2024, and four digits (mmdd) pick a
    // date in 2024.
    QTest::newRow("one digit: day of this month") << "9"
                                                  << "05-09-24" << false;
    QTest::newRow("two digits: day of this month") << "21"
                                                   << "05-21-24" << false;
    QTest::newRow("mmdd: this year") << "1225"
                                     << "12-25-24" << false;
    QTest::newRow("mmddyy") << "122505"
                            << "12-25-05" << false;
    QTest::newRow("blanks around") << "  1225 "
                                   << "12-25-24" << false;
    // An impossible day or month comes back as eight blanks, the width of a formatted date, and
    // beeps.
    QTest::newRow("day 0") << "0"
                           << "        " << true;
    QTest::newRow("day 32") << "32"
                            << "        " << true;
    QTest::newRow("month 13") << "1301"
                              << "        " << true;
    QTest::newRow("month 0") << "0012"
                             << "        " << true;
    QTest::newRow("a letter") << "X"
                              << "        " << true;
    // Any other length, including a date already typed in full, is returned as typed but still
    // beeps.
    QTest::newRow("three characters") << "123"
                                      << "123" << true;
    QTest::newRow("five characters") << "12255"
                                     << "12255" << true;
    QTest::newRow("typed in full") << "12-25-05"
                                   << "12-25-05" << true;
    QTest::newRow("typed in full with slashes") << "12/25/05"
                                                << "12/25/05" << true;
}

void TestEntryConversion::dateEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, beep);
    const FixedClock clock(QDate(2024, 5, 6));
    // beeped starts as the opposite of the expected result, so the check passes only if dateEntry
    // writes the flag in both cases.
    bool beeped = !beep;
    QCOMPARE(EntryConversion::dateEntry(typed, clock, &beeped), shown);
    QCOMPARE(beeped, beep);
}

void TestEntryConversion::timeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hhmm") << "1530"
                          << "15:30";
    // A single digit is read as an hour. "0" and the empty string come back unchanged.
    QTest::newRow("h") << "9"
                       << "09:00";
    QTest::newRow("shown already") << "07:45"
                                   << "07:45";
    QTest::newRow("empty stays") << ""
                                 << "";
    QTest::newRow("zero stays") << "0"
                                << "0";
}

void TestEntryConversion::timeEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(EntryConversion::timeEntry(typed), shown);
}

void TestEntryConversion::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("number") << "12" << 12 << true;
    // Leading digits are read and trailing letters dropped. Text with no digits gives 0.
    QTest::newRow("letters behind") << "12B" << 12 << true;
    QTest::newRow("letters only") << "AB" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
    // Halves round to the even neighbour: 12.5 becomes 12, and 13.5 becomes 14.
    QTest::newRow("half to even down") << "12.5" << 12 << true;
    QTest::newRow("half to even up") << "13.5" << 14 << true;
    QTest::newRow("largest") << "32767" << 32767 << true;
    // Out-of-range text is clamped to the 16-bit limits, and fitsWholeNumber reports false.
    QTest::newRow("too large") << "32768" << 32767 << false;
    QTest::newRow("too small") << "-32769" << -32768 << false;
}

void TestEntryConversion::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, fits);
    QCOMPARE(int(Conversions::wholeNumber(text)), value);
    QCOMPARE(Conversions::fitsWholeNumber(text), fits);
}

void TestEntryConversion::calendarDateRunsOnPastTheMonthsEnd_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QDate>("date");
    // A date code is year * 420 + month * 32 + day. For May 6, 2024 that is 850080 + 160 + 6 =
    // 850246.
    QTest::newRow("a real date") << 2024 * 420 + 5 * 32 + 6 << QDate(2024, 5, 6);
    // 2023 is not a leap year, so day 30 of February runs two days past February 28, to March 2.
    QTest::newRow("February 30th") << 2023 * 420 + 2 * 32 + 30 << QDate(2023, 3, 2);
    QTest::newRow("leap day") << 2024 * 420 + 2 * 32 + 29 << QDate(2024, 2, 29);
}

void TestEntryConversion::calendarDateRunsOnPastTheMonthsEnd()
{
    QFETCH(int, code);
    QFETCH(QDate, date);
    QCOMPARE(EntryConversion::calendarDate(code), date);
}

QTEST_MAIN(TestEntryConversion)
#include "tst_entryconversion.moc"
