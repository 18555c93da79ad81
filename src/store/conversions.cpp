/*
 * Parses texts and converts the record formats' numbers, dates and times. numericValue is the base
 * parser: dates, times and whole numbers are all read through it, by way of numericInt where an
 * int is needed. codeOf and dateOf convert between codes and QDate, and daysBetween counts real
 * calendar days whenever both codes name real dates.
 */
#include "store/conversions.h"

#include "store/clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int numericInt(const QString& text)
{
    const double value = Conversions::numericValue(text);
    // A non-finite value gives 0; otherwise it is clamped and truncated toward zero ("3.9" → 3,
    // "-3.9" → -3).
    return std::isfinite(value) ? int(qBound(-2147483647.0, value, 2147483647.0)) : 0;
}
} // namespace

double Conversions::numericValue(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A bare "-" or "." gives 0; "-.5" has a digit and reads as -0.5.
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

qint32 Conversions::dateToCode(const QString& text)
{
    // Fixed positions of mm-dd-yy: "07-04-24" gives month 7, day 4, year 2024, code 2024×420 +
    // 7×32 + 4 = 850308.
    const int month = numericInt(text.left(2));
    const int day = numericInt(text.mid(3, 2));
    const QString yy = text.right(2);
    const int twoDigits = numericInt(yy);
    int year = twoDigits;
    // With no month, blank text for example, the year stays at two digits, so an empty date gives
    // code 0.
    if (month > 0)
        year = twoDigits < 90 ? 2000 + twoDigits : 1900 + twoDigits; // 90 itself belongs to 1990
    return year * 420 + month * 32 + day;
}

QString Conversions::codeToDate(qint32 code)
{
    // 850308 → year 2024, remainder 228, month 228/32 = 7, day 228%32 = 4 → "07-04-24".
    const int year = code / 420;
    const int month = (code % 420) / 32;
    const int day = (code % 420) % 32; // 420 is no multiple of 32: the day is the rest within the year
    return QStringLiteral("%1-%2-%3")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(year % 100, 2, 10, QLatin1Char('0'));
}

qint32 Conversions::codeOf(const QDate& date)
{
    return date.year() * 420 + date.month() * 32 + date.day();
}

QDate Conversions::dateOf(qint32 code)
{
    if (code <= 0)
        return {};
    // A code whose month or day part is out of range, 0 for example, gives an invalid QDate.
    return QDate(code / 420, (code % 420) / 32, (code % 420) % 32);
}

QString Conversions::todayText(const Clock& clock)
{
    return clock.today().toString(QStringLiteral("MM-dd-yy"));
}

qint32 Conversions::todayCode(const Clock& clock)
{
    return codeOf(clock.today());
}

int Conversions::daysBetween(qint32 fromCode, qint32 toCode)
{
    const QDate from = dateOf(fromCode);
    const QDate to = dateOf(toCode);
    if (from.isValid() && to.isValid())
        return int(from.daysTo(to));
    // Codes of no real date compare as codes, held to the int range: a damaged date code may be any
    // 32-bit number, and the difference of two of them need not fit.
    const qint64 difference = qint64(toCode) - qint64(fromCode);
    return int(std::clamp<qint64>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint16 Conversions::wholeNumber(const QString& text)
{
    // nearbyint in the default rounding mode sends "2.5" → 2 and "3.5" → 4; "40000" is held to
    // 32767.
    return qint16(qBound(-32768.0, std::nearbyint(numericValue(text)), 32767.0));
}

bool Conversions::fitsWholeNumber(const QString& text)
{
    const double value = std::nearbyint(numericValue(text));
    // Rounded as in wholeNumber, so "32767.4" fits and "32767.6" does not.
    return value >= -32768.0 && value <= 32767.0;
}

int Conversions::timeToMinutes(const QString& text)
{
    // Zero, a negative value or no number at all gives 0.
    if (numericValue(text) <= 0)
        return 0;
    QString t = text;
    // Short entries are padded to HHMM: "7" → "0700" = 420, "13" → "1300" = 780, "930" → "0930" =
    // 570; "12:30" reads its first and last two characters, giving 750.
    switch (t.size()) {
    case 1:
        t = QStringLiteral("0") + t + QStringLiteral("00");
        break;
    case 2:
        t += QStringLiteral("00");
        break;
    case 3:
        t = QStringLiteral("0") + t;
        break;
    default:
        break;
    }
    const int hours = numericInt(t.left(2));
    const int minutes = numericInt(t.right(2));
    // Hour 25 or more gives 1440; hour 24 still adds its minutes.
    return hours < 25 ? hours * 60 + minutes : 1440;
}

QString Conversions::minutesToTime(int minutes)
{
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

int Conversions::keyFilter(int character, int mode, bool* beep)
{
    constexpr int Backspace = 8, Tab = 9, Enter = 13;
    bool refused = false;
    auto upper = [](int c) { return QChar(c).isLetter() ? QChar(c).toUpper().unicode() : c; };
    // Mode 1 takes digits, Backspace, Enter and Tab. Mode 2 takes digits, Backspace, Enter, '.'
    // and '-'. Mode 3 refuses digits and upper-cases letters. Any other mode passes the key
    // through.
    switch (mode) {
    case 0:
        character = upper(character);
        break;
    case 1:
        refused =
            character > '9' || (character < '0' && character != Backspace && character != Enter && character != Tab);
        break;
    case 2:
        refused = character > '9' || (character < '0' && character != Backspace && character != '.' &&
                                      character != '-' && character != Enter);
        break;
    case 3:
        refused = character >= '0' && character <= '9';
        character = upper(character);
        break;
    default:
        break;
    }
    if (beep)
        *beep = refused;
    if (refused)
        return 0;
    return character == Enter ? Tab : character;
}

QString Conversions::classLetter(int memberClass)
{
    // Indexes 0..5 only; any other class gives an empty string.
    static const char* letters[] = {"M", "L", "J", "S", "A", "B"};
    return memberClass >= 0 && memberClass < 6 ? QString::fromLatin1(letters[memberClass]) : QString();
}

QString Conversions::className(int memberClass)
{
    static const char* names[] = {"MEN", "LADIES", "JUNIORS", "SENIORS", "CLASS A", "CLASS B"};
    return memberClass >= 0 && memberClass < 6 ? QString::fromLatin1(names[memberClass]) : QString();
}
