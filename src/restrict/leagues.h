#pragma once

#include "restrict/datedentries.h"

#include <QDate>

class DataSet;

// The "Seasonal" tab's rules: one league entry placed in the list of its first date, then saved
// and posted to the same weekday of the following weeks under one series number. A later change
// of a series entry through this tab is carried to the following weeks of that series.
class Leagues
{
public:
    enum class AcceptResult { Placed, NothingPlaced, Locked };
    enum class SaveResult { Posted, Stopped, RoundsMissing, DateMissing, NotSaved };
    struct SeriesNumber
    {
        qint16 number = 0;
        int error = 0;
    };

    Leagues(DataSet& data, const Clock& clock, Feedback& feedback);

    DatedEntries& list() { return m_list; }
    const DatedEntries& list() const { return m_list; }

    // Accept: one per Save ("Save Before Another Edit" when locked). A new entry (a start typed
    // into a free row) is remembered as the one the next Save posts.
    AcceptResult accept(const DatedEntries::Row& boxes);
    // Save: the first date's record, then the following rounds − 1 weeks. A time conflict, a full
    // week or a week that cannot be written stops the posting with a message; the weeks written
    // before stay written, and the list shows the first date again as it now is on file. When the
    // first date's record cannot be written ("League Not Saved! …") nothing is posted and the list,
    // the new entry and the Accept lock stay as they were, for another try.
    [[nodiscard]] SaveResult save(const QString& dateText, const QString& roundsText);

    bool saved() const { return m_saved; }
    bool locked() const { return m_locked; }
    int newEntryRow() const { return m_newEntryRow; }

    // Raises the settings' series counter, writes the settings and returns the number issued;
    // after 31000 the counter starts again from 0 (so 31001 may be issued, then 1). When the
    // settings cannot be written the counter stays as it was and the error is returned.
    [[nodiscard]] SeriesNumber issueSeriesNumber();

    static constexpr qint16 LastSeriesNumber = 31000;

private:
    // Posts the entry to one following week; false when the week stops the Save.
    bool postWeek(const QDate& week, const RestrictionEntry& entry, bool newEntry);
    void tellNotSaved(int error);

    DataSet& m_data;
    Feedback& m_feedback;
    DatedEntries m_list;
    bool m_saved = false;
    bool m_locked = false;
    int m_newEntryRow = 0;
};
