#pragma once

#include "members/purgerebuild.h"

#include <QDate>
#include <QString>

class Clock;
class DataSet;
class Feedback;

// The purges of old dated records, which have no screen of their own: the tournament and league
// dates of rtimes.txt ("R") and the bookings of resbook.txt ("T"). A record stays when its date is
// less than seven calendar days before today; the previous file is kept as rtimes.bak or resbook.bak.
class PurgeByDate
{
public:
    enum class Kind { RestrictedTimes, TeeTimes };

    PurgeByDate(DataSet& data, const Clock& clock, Feedback& feedback);

    // The purge a main-window mode mark names ("R" or "T"); false for any other mark.
    static bool kindOfMode(const QString& mode, Kind* kind);

    // Asks the critical OK/Cancel question; true when the user goes on.
    bool confirm(Kind kind);
    // Rebuilds the file and, after a tee-time purge, the day index. 0, or a FileError number: the
    // user has then been told and the file is as it was.
    int purge(Kind kind);

    // The first date code that stays: six calendar days before today. Codes of no real date compare
    // as codes.
    static qint32 firstKeptCode(const QDate& today);

    void setRename(PurgeRebuild::Rename rename) { m_rename = std::move(rename); }

private:
    DataSet& m_data;
    const Clock& m_clock;
    Feedback& m_feedback;
    PurgeRebuild::Rename m_rename = &PurgeRebuild::systemRename;
};
