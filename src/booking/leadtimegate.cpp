/*
 * Decides whether a day may be opened for booking and words the refusal that lists the days that
 * can be booked. check gives NoRecords for days two or more back and otherwise defers to
 * BookingRules::leadTime. window turns the least and the most lead days into two calendar dates,
 * and exceedsMessage chooses its wording from how those dates compare.
 */
#include "booking/leadtimegate.h"

#include "booking/bookingrules.h"

#include "store/conversions.h"
#include "store/settingsrecord.h"

#include <QLocale>

namespace {
QString inWords(const QDate& date)
{
    // Dates in the message are spelled out in English, whatever the system locale is.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dddd d MMMM yyyy"));
}
} // namespace

LeadTimeGate::Verdict LeadTimeGate::check(const SettingsRecord& settings, qint32 todayCode, qint32 dateCode)
{
    // The history test comes first, so a long-past day reports NoRecords even when it also falls
    // outside the lead times.
    if (Conversions::daysBetween(todayCode, dateCode) <= -2)
        return Verdict::NoRecords;
    return BookingRules::leadTime(settings, todayCode, dateCode) ? Verdict::ExceedsLeadTimes : Verdict::Open;
}

LeadTimeGate::Window LeadTimeGate::window(const SettingsRecord& settings, const QDate& today)
{
    // A day two or more back is never open, whatever the least lead says.
    return {today.addDays(qMax<int>(settings.MinLeadDays, -1)), today.addDays(settings.MaxLeadDays)};
}

QString LeadTimeGate::exceedsMessage(const SettingsRecord& settings, const QDate& today)
{
    const Window open = window(settings, today);
    QString text = QStringLiteral("Exceeds Allowed Lead Times\n\n");
    // Three wordings: none when the first day falls after the last, a single day when they are
    // equal, and a range otherwise.
    if (open.first > open.last)
        return text + QStringLiteral("No day can be booked at present.");
    if (open.first == open.last)
        return text + QStringLiteral("Tee times can be booked on %1 only.").arg(inWords(open.first));
    return text + QStringLiteral("Tee times can be booked from %1 to %2.").arg(inWords(open.first), inWords(open.last));
}
