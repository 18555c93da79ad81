/*
 * Judges a booking date against the lead-time limits and words the message shown when a date falls
 * outside them. check works on date codes, while window and exceedsMessage work on a QDate for
 * today. exceedsMessage builds its text from window, so the message follows the same rule that the
 * earliest day is never more than one day back.
 */
#include "mainwin/leadtimegate.h"

#include "store/conversions.h"

#include <QLocale>

namespace {
QString inWords(const QDate& date)
{
    // Weekday and month names are in English whatever the system locale.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dddd d MMMM yyyy"));
}
} // namespace

LeadTimeGate::Verdict LeadTimeGate::check(qint32 dateCode, qint32 todayCode, int minLeadDays, int maxLeadDays)
{
    const int ahead = Conversions::daysBetween(todayCode, dateCode);
    // With least 0 and most 7: two days back gives NoRecords, yesterday gives ExceedsLeadTimes,
    // three days on gives Open and eight days on gives ExceedsLeadTimes.
    if (ahead <= -2)
        return Verdict::NoRecords;
    if (ahead < minLeadDays || ahead > maxLeadDays)
        return Verdict::ExceedsLeadTimes;
    return Verdict::Open;
}

LeadTimeGate::Window LeadTimeGate::window(const QDate& today, int minLeadDays, int maxLeadDays)
{
    // A day two or more back is never open, whatever the least lead says.
    return {today.addDays(qMax(minLeadDays, -1)), today.addDays(maxLeadDays)};
}

QString LeadTimeGate::exceedsMessage(const QDate& today, int minLeadDays, int maxLeadDays)
{
    const Window open = window(today, minLeadDays, maxLeadDays);
    QString text = QStringLiteral("Exceeds Allowed Lead Times\n\n");
    // With least 5 and most 3 the first day comes after the last, so nothing is bookable. With
    // least 2 and most 2 only one day can be booked.
    if (open.first > open.last)
        return text + QStringLiteral("No day can be booked at present.");
    if (open.first == open.last)
        return text + QStringLiteral("Tee times can be booked on %1 only.").arg(inWords(open.first));
    return text + QStringLiteral("Tee times can be booked from %1 to %2.").arg(inWords(open.first), inWords(open.last));
}
