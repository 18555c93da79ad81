#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class Clock;

// How the entry boxes of the Restricted Times screen turn typed text into dates, times and numbers.
namespace EntryConversion {
// The date entry of a typed date: "D" is today; one or two characters are a day of the current
// month, four are mmdd of the current year, six mmddyy; the result is mm-dd-yy. A result that is
// no date becomes eight spaces. Texts of other lengths are left as typed. beep is set when the
// text was refused or left as typed.
QString dateEntry(const QString& typed, const Clock& clock, bool* beep = nullptr);

// A time box after it is left: a value above 0 is shown as HH:MM (1530 → 15:30, 9 → 09:00);
// anything else stays as typed.
QString timeEntry(const QString& text);

// The calendar day a date code names, read the way a calendar reads a date typed out of range:
// a day past the month's end runs on into the next month (02-30-24 is March 1st). Invalid when the
// code has no year.
QDate calendarDate(qint32 code);
} // namespace EntryConversion
