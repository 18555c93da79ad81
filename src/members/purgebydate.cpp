/*
 * Maps a main-window mode mark to a purge kind, asks the user to confirm, and rebuilds the
 * restrictions or bookings file. Callers use kindOfMode, then confirm, then purge. PurgeRebuild
 * keeps a record when the little-endian 32-bit date code at the kind's offset is at least
 * firstKeptCode of the clock's today, and it uses the rename set through setRename.
 */
#include "members/purgebydate.h"

#include "store/bookingrecord.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/restrictionrecord.h"

#include <QtEndian>

PurgeByDate::PurgeByDate(DataSet& data, const Clock& clock, Feedback& feedback)
    : m_data(data)
    , m_clock(clock)
    , m_feedback(feedback)
{
}

// On false, *kind is left untouched.
bool PurgeByDate::kindOfMode(const QString& mode, Kind* kind)
{
    if (mode == QLatin1String("R"))
        *kind = Kind::RestrictedTimes;
    else if (mode == QLatin1String("T"))
        *kind = Kind::TeeTimes;
    else
        return false;
    return true;
}

bool PurgeByDate::confirm(Kind kind)
{
    const QString what = kind == Kind::RestrictedTimes ? QStringLiteral("Reserved Times Older Than -7 Days!")
                                                       : QStringLiteral("Tee-Times Older Than -7 Days!");
    // Only an Ok answer returns true; any other answer means the purge does not happen.
    return m_feedback.cautiousQuestion(QStringLiteral("This Deletes ") + what, QStringLiteral("Attention!"),
                                       Feedback::Buttons::OkCancel, Feedback::Icon::Critical) == Feedback::Answer::Ok;
}

qint32 PurgeByDate::firstKeptCode(const QDate& today)
{
    // Date codes grow with the date, so "dated after today − 7 days" is "code from today − 6 days on",
    // counted in calendar days across month and year ends.
    return Conversions::codeOf(today.addDays(-6));
}

int PurgeByDate::purge(Kind kind)
{
    const qint32 firstKept = firstKeptCode(m_clock.today());
    const bool teeTimes = kind == Kind::TeeTimes;
    RecordFile& file = teeTimes ? m_data.bookings().file() : m_data.restrictions().file();
    const int dateOffset = teeTimes ? BookingRecord::DateCodeOffset : RestrictionRecord::EventDateOffset;

    PurgeRebuild rebuild(file);
    rebuild.setRename(m_rename);
    const int error =
        rebuild.run([&](const char* record) { return qFromLittleEndian<qint32>(record + dateOffset) >= firstKept; });
    // The day index is rebuilt whether or not the rebuild failed.
    if (teeTimes)
        m_data.bookings().buildDayIndex();
    if (error)
        m_feedback.attention(rebuild.failureMessage(error));
    return error;
}
