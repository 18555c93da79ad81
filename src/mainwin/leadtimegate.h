#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// How far ahead a member may book. Both limits count real calendar days from today, so the window
// runs on across month and year ends.
class LeadTimeGate
{
public:
    enum class Verdict {
        Open,
        NoRecords,        // two days back or more: that day's sheet is history
        ExceedsLeadTimes, // nearer than the least or farther than the most lead days
    };

    static Verdict check(qint32 dateCode, qint32 todayCode, int minLeadDays, int maxLeadDays);

    // The first and the last day a member may book; none when first comes after last.
    struct Window
    {
        QDate first;
        QDate last;
    };
    static Window window(const QDate& today, int minLeadDays, int maxLeadDays);
    // "Exceeds Allowed Lead Times", followed by the days that can be booked.
    static QString exceedsMessage(const QDate& today, int minLeadDays, int maxLeadDays);
};
