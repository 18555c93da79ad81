/*
 * Keeps the month and year on show and works out, from year and month alone, where a month's days
 * fall on the 37 buttons and how its title is centred. Every static function takes the year and
 * month as arguments, so the layout never depends on the month on show.
 */
#include "mainwin/monthcalendar.h"

namespace {
constexpr int PrintColumns = 37;
constexpr std::array<int, 12> DaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<const char*, 12> MonthNames{"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
} // namespace

void MonthCalendar::show(int year, int month)
{
    m_year = year;
    m_month = month;
}

void MonthCalendar::settle(const QDate& today)
{
    // Only the year is tested, since reset() clears both together.
    if (m_year == 0)
        show(today.year(), today.month());
}

void MonthCalendar::nextMonth()
{
    if (m_month == 12)
        show(m_year + 1, 1);
    else
        show(m_year, m_month + 1);
}

void MonthCalendar::previousMonth()
{
    if (m_month == 1)
        show(m_year - 1, 12);
    else
        show(m_year, m_month - 1);
}

void MonthCalendar::nextYear()
{
    ++m_year;
}

void MonthCalendar::previousYear()
{
    --m_year;
}

bool MonthCalendar::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthCalendar::dayCount(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : DaysInMonth[month - 1];
}

int MonthCalendar::firstWeekday(int year, int month)
{
    int offset = 0;
    // Worked case, March 1900: the year 1899 adds one day, January and February add 31 and 28, and
    // 1900 is no leap year, so 60 % 7 = 4, a Thursday.
    for (int y = 1899; y < year; ++y)
        offset += isLeapYear(y) ? 2 : 1; // 365 days are 52 weeks and one day
    for (int m = 1; m < month && m <= 12; ++m)
        offset += DaysInMonth[m - 1];
    if (isLeapYear(year) && month > 2)
        ++offset;
    return offset % 7;
}

QString MonthCalendar::monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(MonthNames[month - 1]) : QString();
}

QString MonthCalendar::title(int year, int month)
{
    const QString text = monthName(month) + QLatin1Char(' ') + QString::number(year);
    const int spare = qMax(0, PrintColumns - int(text.size()));
    // Half the spare columns go before the title; an odd count's half goes to the even neighbour.
    int blanks = spare / 2;
    // Worked case: "MARCH 2024" has 10 characters, leaving 27 spare columns. Half is 13, and both
    // counts are odd, so 14 blanks go before it. "MAY 2024" leaves 29 spare columns and keeps 14
    // blanks.
    if (spare % 2 == 1 && blanks % 2 == 1)
        ++blanks;
    return QString(blanks, QLatin1Char(' ')) + text;
}

QString MonthCalendar::weekdayHeader()
{
    return QStringLiteral("   SUN  MON  TUE  WED  THU  FRI  SAT   ");
}

MonthCalendar::Captions MonthCalendar::captions(int year, int month)
{
    Captions captions;
    const int first = firstWeekday(year, month);
    const int days = dayCount(year, month);
    // The first day sits at index first, which is at most 6, so even a 31-day month ends at index
    // 36, the last button.
    for (int day = 1; day <= days && first + day - 1 < ButtonCount; ++day)
        captions[first + day - 1] = QString::number(day);
    return captions;
}
