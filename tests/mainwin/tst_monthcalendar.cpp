/*
 * Checks the month-calendar helpers as functions of year and month: the weekday of the 1st, the
 * month's length, the per-button captions, the title and the weekday header. It also checks the
 * shown year and month held by one MonthCalendar object. Weekdays count 0 for Sunday up to 6 for
 * Saturday, and captions put day 1 in the button whose index equals that weekday. Table rows pin
 * leap-year rules and month and year roll-over, and a sweep over 1899–2101 checks the first two
 * helpers against QDate. settle, show, the step methods and reset all share the shown month, so
 * the last test calls them in a fixed order.
 */
#include "mainwin/monthcalendar.h"

#include <QTest>

class TestMonthCalendar : public QObject
{
    Q_OBJECT
private slots:
    void layoutOfMonth_data();
    void layoutOfMonth();
    void agreesWithTheCalendarFrom1899On();
    void monthOf31DaysStartingSaturdayUsesTheLastButton();
    void title_data();
    void title();
    void weekdayHeaderStandsOverTheColumns();
    void navigation_data();
    void navigation();
    void settleTakesTodayOnlyWhenNoMonthIsShown();
};

void TestMonthCalendar::layoutOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("days");
    // The third column is the weekday of the 1st with Sunday as 0; the 1900 and 2000 rows separate
    // the century rule from the 400-year rule.
    QTest::newRow("1 January 1899 was a Sunday") << 1899 << 1 << 0 << 31;
    QTest::newRow("February 2024, leap year") << 2024 << 2 << 4 << 29;
    QTest::newRow("March 2024 counts 29 February") << 2024 << 3 << 5 << 31;
    QTest::newRow("February 2023") << 2023 << 2 << 3 << 28;
    QTest::newRow("February 2000, divisible by 400") << 2000 << 2 << 2 << 29;
    QTest::newRow("February 1900, divisible by 100") << 1900 << 2 << 4 << 28;
    QTest::newRow("December 1999") << 1999 << 12 << 3 << 31;
    QTest::newRow("April 2025") << 2025 << 4 << 2 << 30;
}

void TestMonthCalendar::layoutOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, first);
    QFETCH(int, days);
    QCOMPARE(MonthCalendar::firstWeekday(year, month), first);
    QCOMPARE(MonthCalendar::dayCount(year, month), days);
    const MonthCalendar::Captions captions = MonthCalendar::captions(year, month);
    for (int i = 0; i < MonthCalendar::ButtonCount; ++i) {
        // Maps a button index to a day: for February 2024 (first 4), buttons 0–3 stay blank,
        // button 4 reads 1, button 32 reads 29, and every later button is blank again.
        const int day = i - first + 1;
        QCOMPARE(captions[i], day >= 1 && day <= days ? QString::number(day) : QString());
    }
}

void TestMonthCalendar::agreesWithTheCalendarFrom1899On()
{
    for (int year = 1899; year <= 2101; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // QDate numbers Monday 1 through Sunday 7; taking it modulo 7 turns Sunday into 0 and
            // leaves Monday to Saturday as 1 to 6, the numbering firstWeekday uses.
            QCOMPARE(MonthCalendar::firstWeekday(year, month), first.dayOfWeek() % 7);
            QCOMPARE(MonthCalendar::dayCount(year, month), first.daysInMonth());
        }
    }
}

void TestMonthCalendar::monthOf31DaysStartingSaturdayUsesTheLastButton()
{
    // March 2025 begins on a Saturday.
    const MonthCalendar::Captions captions = MonthCalendar::captions(2025, 3);
    QCOMPARE(MonthCalendar::firstWeekday(2025, 3), 6);
    QCOMPARE(captions[5], QString());
    QCOMPARE(captions[6], QStringLiteral("1"));
    // Day 31 lands on index 6 + 31 − 1 = 36, so a month this long that starts this late needs at
    // least 37 buttons.
    QCOMPARE(captions[36], QStringLiteral("31"));
}

void TestMonthCalendar::title_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("title");
    // Each row name gives the unused width, which together with the title's length makes 37
    // characters (10 + 27 for MARCH 2024), and the count of leading spaces expected; nothing pads
    // the right side.
    QTest::newRow("27 spare, 14 before") << 2024 << 3 << QStringLiteral("              MARCH 2024");
    QTest::newRow("25 spare, 12 before") << 2024 << 1 << QStringLiteral("            JANUARY 2024");
    QTest::newRow("24 spare, 12 before") << 2024 << 2 << QStringLiteral("            FEBRUARY 2024");
    QTest::newRow("23 spare, 12 before") << 2024 << 9 << QStringLiteral("            SEPTEMBER 2024");
    QTest::newRow("29 spare, 14 before") << 2024 << 5 << QStringLiteral("              MAY 2024");
}

void TestMonthCalendar::title()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, title);
    QCOMPARE(MonthCalendar::title(year, month), title);
}

void TestMonthCalendar::weekdayHeaderStandsOverTheColumns()
{
    const QString header = MonthCalendar::weekdayHeader();
    // SUN begins at index 3 and SAT at index 33.
    QCOMPARE(header, QStringLiteral("   SUN  MON  TUE  WED  THU  FRI  SAT   "));
    // Five characters a column, as the buttons stand 40 pixels apart at 8 pixels a character.
    QCOMPARE(header.indexOf(QLatin1String("SAT")) - header.indexOf(QLatin1String("SUN")), 6 * 5);
}

void TestMonthCalendar::navigation_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::newRow("previous month from January") << "previousMonth" << 2024 << 1 << 2023 << 12;
    QTest::newRow("following month from December") << "nextMonth" << 2023 << 12 << 2024 << 1;
    QTest::newRow("following month within the year") << "nextMonth" << 2024 << 6 << 2024 << 7;
    QTest::newRow("previous month within the year") << "previousMonth" << 2024 << 6 << 2024 << 5;
    QTest::newRow("following year") << "nextYear" << 2024 << 12 << 2025 << 12;
    QTest::newRow("previous year") << "previousYear" << 2024 << 1 << 2023 << 1;
}

void TestMonthCalendar::navigation()
{
    QFETCH(QString, step);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    MonthCalendar calendar;
    calendar.show(fromYear, fromMonth);
    // Any step name other than the first three falls through to previousYear.
    if (step == QLatin1String("nextMonth"))
        calendar.nextMonth();
    else if (step == QLatin1String("previousMonth"))
        calendar.previousMonth();
    else if (step == QLatin1String("nextYear"))
        calendar.nextYear();
    else
        calendar.previousYear();
    QCOMPARE(calendar.year(), toYear);
    QCOMPARE(calendar.month(), toMonth);
}

void TestMonthCalendar::settleTakesTodayOnlyWhenNoMonthIsShown()
{
    MonthCalendar calendar;
    // With no month shown yet, settle takes the given date's year and month.
    calendar.settle(QDate(2024, 6, 10));
    QCOMPARE(calendar.year(), 2024);
    QCOMPARE(calendar.month(), 6);
    calendar.nextMonth();
    // Once a month is shown, settle leaves it alone, so the month 7 reached by nextMonth survives.
    calendar.settle(QDate(2024, 6, 10));
    QCOMPARE(calendar.month(), 7);
    calendar.reset();
    // reset clears the shown month, leaving year 0, so the next settle takes its date again.
    QCOMPARE(calendar.year(), 0);
    calendar.settle(QDate(2025, 1, 2));
    QCOMPARE(calendar.year(), 2025);
    QCOMPARE(calendar.month(), 1);
}

QTEST_APPLESS_MAIN(TestMonthCalendar)
#include "tst_monthcalendar.moc"
