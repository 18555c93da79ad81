#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class Clock;

// Date codes, clock times, the numeric value of a text, key filtering and member class names.
namespace Conversions {
// The leading decimal number of a text, leading blanks skipped; 0 when there is none ("08" → 8, "7:" → 7).
double numericValue(const QString& text);

// DateCode = year × 420 + month × 32 + day.
qint32 dateToCode(const QString& text);
// mm-dd-yy.
QString codeToDate(qint32 code);
qint32 codeOf(const QDate& date);
// The calendar date of a code; invalid when the code names no real date.
QDate dateOf(qint32 code);
// Today as mm-dd-yy.
QString todayText(const Clock& clock);
qint32 todayCode(const Clock& clock);
// Whole calendar days from one code to another (to − from); used where day counts must cross month ends.
int daysBetween(qint32 fromCode, qint32 toCode);

// The whole number of an entry box: its leading number, halves to the even neighbour, held to the
// 2-byte range of its field ("12B" → 12, letters → 0).
qint16 wholeNumber(const QString& text);
// Whether that number fits the 2-byte field without being held to its range.
bool fitsWholeNumber(const QString& text);

int timeToMinutes(const QString& text);
// HH:MM.
QString minutesToTime(int minutes);

enum class KeyFilterMode { Capitals = 0, Digits = 1, SignedDecimal = 2, NoDigits = 3 };
// The character to insert for a typed one; 0 swallows it. beep is set when the key is refused.
// Enter (13) becomes Tab (9) in every mode.
int keyFilter(int character, int mode, bool* beep = nullptr);

// "M", "L", "J", "S", "A", "B" and "MEN", "LADIES", … for classes 0..5; empty outside.
QString classLetter(int memberClass);
QString className(int memberClass);

// The reserved member code of the guests pseudo-member.
constexpr qint16 GuestCode = 999;
} // namespace Conversions
