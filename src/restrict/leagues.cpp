/*
 * Carries one league entry from the Seasonal tab's list to its first date and to the following
 * weeks. accept places the boxes in a row of m_list and locks further Accepts until a Save's first
 * write lands. save empties every row into the date's record, gives a newly typed entry the next
 * series number from the settings and writes the record through m_list. It then calls postWeek for
 * each following week, which finds that week's record and merges into it, or appends a new one,
 * under the file's lock. m_newEntryRow links the two steps: it names the row that save treats as a
 * new series.
 */
#include "restrict/leagues.h"

#include "restrict/entryconversion.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"

#include <cmath>

namespace {
const QString SeriesMark = QStringLiteral("Y");

// mm/d/yyyy: the month in two digits, the day as it is.
QString limitTitle(const QDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day()).arg(date.year());
}
} // namespace

Leagues::Leagues(DataSet& data, const Clock& clock, Feedback& feedback)
    : m_data(data)
    , m_feedback(feedback)
    , m_list(data.restrictions(), clock, feedback)
{
}

Leagues::AcceptResult Leagues::accept(const DatedEntries::Row& boxes)
{
    if (m_locked) {
        m_feedback.attention(QStringLiteral("Save Before Another Edit"));
        return AcceptResult::Locked;
    }
    const bool editing = m_list.editing();
    const int target = m_list.acceptTarget();
    // When every row already has a start, nothing is placed, yet the lock below is still set and
    // the editing mark cleared.
    if (target != 0) {
        // Only a start typed into a free row makes a new entry; an edit of a clicked row leaves
        // m_newEntryRow as it was.
        if (!editing && !boxes.start.trimmed().isEmpty())
            m_newEntryRow = target;
        m_list.place(target, boxes);
    }
    m_locked = true;
    m_list.clearEditing();
    return target != 0 ? AcceptResult::Placed : AcceptResult::NothingPlaced;
}

Leagues::SeriesNumber Leagues::issueSeriesNumber()
{
    SettingsRecord& settings = m_data.settings();
    const qint16 before = settings.SeriesCounter;
    const qint16 issued = qint16(before + 1);
    settings.SeriesCounter = issued > LastSeriesNumber ? qint16(0) : issued;
    const int error = m_data.saveSettings();
    if (error != 0)
        settings.SeriesCounter = before;
    return {issued, error};
}

void Leagues::tellNotSaved(int error)
{
    m_feedback.attention(DatedEntries::notSaved(QStringLiteral("League"), error));
}

Leagues::SaveResult Leagues::save(const QString& dateText, const QString& roundsText)
{
    const double rounds = Conversions::numericValue(roundsText);
    // At least two rounds are needed, so that one following week gets posted.
    if (rounds < 2) {
        m_feedback.attention(QStringLiteral("Number of Rounds Missing"));
        return SaveResult::RoundsMissing;
    }
    const bool savedBefore = m_saved;
    // This is set before the date check, so saved() is true after a missing date too; only a
    // failed write puts it back.
    m_saved = true;
    if (dateText.trimmed().size() < 4) {
        m_feedback.message(QStringLiteral("Enter Date!"), QStringLiteral("Attention!"), Feedback::Icon::Warning);
        return SaveResult::DateMissing;
    }
    const qint32 firstCode = Conversions::dateToCode(dateText);
    // take empties the rows, so they are kept here and put back by notSaved; m_locked and
    // m_newEntryRow are reset only after the first write lands.
    const DatedEntries::Snapshot typed = m_list.snapshot();
    const auto notSaved = [&](int error) {
        m_list.restore(typed);
        m_saved = savedBefore;
        tellNotSaved(error);
        return SaveResult::NotSaved;
    };

    RestrictionRecord first = m_list.startRecord();
    std::array<RestrictionEntry, DatedEntries::Rows> posting;
    for (int i = 1; i <= DatedEntries::Rows; ++i) {
        posting[i - 1] = m_list.take(i, first);
        if (i == m_newEntryRow) {
            // The series number is issued and the settings written before the record is written; a
            // refused settings write stops the save with the rows restored.
            const SeriesNumber series = issueSeriesNumber();
            if (series.error != 0)
                return notSaved(series.error);
            posting[i - 1].series = series.number;
            first.SeriesNo[i - 1] = series.number;
        }
    }
    // A new entry is posted as a new series; otherwise the clicked row's series (none when no row
    // was clicked) carries its edit to the following weeks.
    const bool newEntry = m_newEntryRow != 0;
    const int postedRow = newEntry ? m_newEntryRow : m_list.clickedRow();
    // With no new entry and no clicked row this is an empty entry of series 0. postWeek then
    // places nothing and only rewrites or appends each week's record with the series flag.
    const RestrictionEntry entry = postedRow ? posting[postedRow - 1] : RestrictionEntry();

    // This is the date typed now, which may differ from the date that was looked up;
    // DatedEntries::write finds its place by the date that was looked up.
    first.EventDate = firstCode;
    first.SeriesFlag = SeriesMark;
    if (const int error = m_list.write(first))
        return notSaved(error);
    m_locked = false;
    m_newEntryRow = 0;

    // Example: 5 rounds post 4 following weeks, each 7 days after the one before; an invalid first
    // day posts none.
    const int weeks = int(std::nearbyint(rounds - 1));
    QDate week = EntryConversion::calendarDate(firstCode);
    for (int w = 1; w <= weeks && week.isValid(); ++w) {
        week = week.addDays(7);
        if (!postWeek(week, entry, newEntry)) {
            // Show the first date as it now is, so that a further Save starts from what is on file.
            m_list.find(firstCode);
            return SaveResult::Stopped;
        }
    }
    return SaveResult::Posted;
}

bool Leagues::postWeek(const QDate& week, const RestrictionEntry& entry, bool newEntry)
{
    const qint16 series = entry.series;
    RestrictionStore& store = m_data.restrictions();
    const qint32 code = Conversions::codeOf(week);
    // Found and written under the file's lock, so that a week saved meanwhile at another
    // workstation is added to, never given a second record.
    RecordFile::Lock lock(store.file());
    RestrictionRecord record;
    const int number = store.findByDate(code, &record);
    // A week without a record gets one; a new entry goes into its first entry, while an edited
    // series adds nothing to it.
    if (number == 0) {
        record = RestrictionRecord::blank();
        record.EventDate = code;
        record.SeriesFlag = SeriesMark;
        if (newEntry) {
            entry.putTimesInto(record, 0);
            record.SeriesNo[0] = series;
        }
        const int error = store.append(record);
        if (error != 0)
            tellNotSaved(error);
        return error == 0;
    }

    if (newEntry || series > 0) {
        // A new entry must clear every entry of the week, empty ones included; an edited one only
        // the entries of other series.
        for (int k = 0; k < RestrictionRecord::Entries; ++k) {
            if (!newEntry && record.SeriesNo[k] == series)
                continue;
            if (entry.clashesWith(RestrictionEntry::of(record, k))) {
                m_feedback.message(QStringLiteral("Time Conflict on Above Date"),
                                   Conversions::codeToDate(record.EventDate), Feedback::Icon::Critical);
                return false;
            }
        }
        // A new entry takes the first entry whose start is 0; an edit takes the entry that already
        // holds its series, and is dropped for weeks where no entry does.
        const auto place = [&record, newEntry, series] {
            for (int k = 0; k < RestrictionRecord::Entries; ++k) {
                if (newEntry ? record.StartMin[k] == 0 : record.SeriesNo[k] == series)
                    return k;
            }
            return -1;
        }();
        if (newEntry && place < 0) {
            m_feedback.message(QStringLiteral("Exceeds Four-Tournament Limit on Above Date "), limitTitle(week),
                               Feedback::Icon::Critical);
            return false;
        }
        if (place >= 0) {
            entry.putTimesInto(record, place);
            record.SeriesNo[place] = series;
        }
    }
    record.SeriesFlag = SeriesMark;
    const int error = store.write(number, record);
    if (error != 0)
        tellNotSaved(error);
    return error == 0;
}
