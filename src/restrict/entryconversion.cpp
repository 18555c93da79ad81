/*
 * Turns what is typed into the Restricted Times boxes into the texts they show, and reads date
 * codes as calendar days. dateEntry fills a short entry out with today's month and year and checks
 * the result with isDate.
 */
#include "restrict/entryconversion.h"

#include "store/clock.h"
#include "store/conversions.h"

#include <cmath>
#include <limits>

namespace {
constexpr double IntegerMin = std::numeric_limits<qint16>::min();
constexpr double IntegerMax = std::numeric_limits<qint16>::max();

double roundedValue(const QString& text)
{
    return std::nearbyint(Conversions::numericValue(text));
}

// Accepted when the first two characters are a month from 1 to 12, the two after the third are a
// day from 1 to 31, and a dash stands third or sixth.
bool isDate(const QString& text)
{
    const double month = Conversions::numericValue(text.left(2));
    const double day = Conversions::numericValue(text.mid(3, 2));
    const bool separated = text.mid(2, 1) == QLatin1String("-") || text.mid(5, 1) == QLatin1String("-");
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && separated;
}
} // namespace

QString EntryConversion::dateEntry(const QString& typed, const Clock& clock, bool* beep)
{
    const QString t = typed.trimmed();
    const QString today = Conversions::todayText(clock);
    const QString month = today.left(2);
    const QString year = today.right(2);
    QString result;
    // Example: "7" gives mm-07-yy and "1231" gives 12-31-yy, with mm and yy taken from today.
    if (t == QLatin1String("D"))
        result = today;
    else if (t.size() == 1)
        result = month + QStringLiteral("-0") + t + u'-' + year;
    else if (t.size() == 2)
        result = month + u'-' + t + u'-' + year;
    else if (t.size() == 4)
        result = t.left(2) + u'-' + t.mid(2, 2) + u'-' + year;
    else if (t.size() == 6)
        result = t.left(2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4, 2);
    else {
        // A fully typed date (12-25-05) stays as it is; the date code reads it all the same.
        if (beep)
            *beep = true;
        return t;
    }
    const bool refused = !isDate(result);
    if (beep)
        *beep = refused;
    return refused ? QString(8, u' ') : result;
}

QString EntryConversion::timeEntry(const QString& text)
{
    return Conversions::numericValue(text) > 0 ? Conversions::minutesToTime(Conversions::timeToMinutes(text)) : text;
}

QDate EntryConversion::calendarDate(qint32 code)
{
    // The code is read as year × 420 + month × 32 + day; QDate has no year 0, so a year part of 0
    // gives an invalid date.
    const int year = code / 420;
    const int month = (code % 420) / 32;
    const int day = (code % 420) % 32;
    const QDate first(year, 1, 1);
    return first.isValid() ? first.addMonths(month - 1).addDays(day - 1) : QDate();
}
