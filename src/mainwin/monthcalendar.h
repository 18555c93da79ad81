#pragma once

#include <QDate>
#include <QString>

#include <array>

// The month calendar of the main window: which month is on show, how its days fall on the 37 day
// buttons (seven columns, Sunday first, five full rows and two buttons more) and the two lines
// printed above the buttons.
class MonthCalendar
{
public:
    static constexpr int ButtonCount = 37;
    using Captions = std::array<QString, ButtonCount>;

    // Month and year on show; both 0 mean "the current month, from the next paint on".
    int month() const { return m_month; }
    int year() const { return m_year; }
    void show(int year, int month);
    // Back to the current month (done whenever a tee sheet opens).
    void reset() { show(0, 0); }
    // A calendar showing no month yet takes today's month.
    void settle(const QDate& today);

    void nextMonth();
    void previousMonth();
    void nextYear();
    void previousYear();

    // Divisible by 4 and not by 100, or divisible by 400.
    static bool isLeapYear(int year);
    static int dayCount(int year, int month);
    // 0 = Sunday … 6 = Saturday, counted in whole years from 1 January 1899, a Sunday.
    static int firstWeekday(int year, int month);
    static QString monthName(int month);
    // "MARCH 2024" centred in the 37 columns of the calendar's print area.
    static QString title(int year, int month);
    static QString weekdayHeader();
    // Button first + k carries the day number k + 1; the others stay blank.
    static Captions captions(int year, int month);

private:
    int m_month = 0;
    int m_year = 0;
};
