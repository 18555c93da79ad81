#include "mainwin/leadtimegate.h"

#include "store/conversions.h"

LeadTimeGate::Verdict LeadTimeGate::check(qint32 dateCode, qint32 todayCode, int minLeadDays, int maxLeadDays)
{
    const int ahead = Conversions::daysBetween(todayCode, dateCode);
    if (ahead <= -2)
        return Verdict::NoRecords;
    if (ahead < minLeadDays || ahead > maxLeadDays)
        return Verdict::ExceedsLeadTimes;
    return Verdict::Open;
}
