#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

struct SettingsRecord;

// Whether a member may open a day at all: the calendar at the kiosk and the web booking ask here.
// The lead times themselves are BookingRules::leadTime; both limits count real calendar days from
// today, so the window runs on across month and year ends.
class LeadTimeGate
{
public:
    enum class Verdict {
        Open,
        NoRecords,        // two days back or more: that day's sheet is history
        ExceedsLeadTimes, // nearer than the least or farther than the most lead days
    };

    static Verdict check(const SettingsRecord& settings, qint32 todayCode, qint32 dateCode);

    // The first and the last day a member may book; none when first comes after last.
    struct Window
    {
        QDate first;
        QDate last;
    };
    static Window window(const SettingsRecord& settings, const QDate& today);
    // "Exceeds Allowed Lead Times", followed by the days that can be booked.
    static QString exceedsMessage(const SettingsRecord& settings, const QDate& today);
};
