#include "restrict/datedentries.h"

#include "restrict/entryconversion.h"
#include "store/conversions.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/restrictionstore.h"

DatedEntries::DatedEntries(RestrictionStore& store, const Clock& clock, Feedback& feedback)
    : m_store(store)
    , m_clock(clock)
    , m_feedback(feedback)
{
}

QString DatedEntries::lookUp(const QString& dateText)
{
    clear();
    if (dateText.trimmed().isEmpty())
        return dateText;
    bool beep = false;
    const QString shown = EntryConversion::dateEntry(dateText, m_clock, &beep);
    if (beep)
        m_feedback.beep();
    find(Conversions::dateToCode(shown));
    return shown;
}

void DatedEntries::find(qint32 dateCode)
{
    clear();
    m_foundNumber = m_store.findByDate(dateCode, &m_found);
    if (!found())
        return;
    for (int k = 0; k < Rows; ++k) {
        if (!m_found.hasEntry(k))
            continue;
        m_rows[k] = {Conversions::minutesToTime(m_found.StartMin[k]), Conversions::minutesToTime(m_found.EndMin[k]),
                     m_found.EventName[k], QString::number(m_found.Players[k]), QString::number(m_found.Carts[k])};
    }
}

void DatedEntries::clear()
{
    m_rows.fill(Row());
}

DatedEntries::Row DatedEntries::click(int i)
{
    m_clickedRow = i;
    const Row& clicked = row(i);
    m_editing = !clicked.start.trimmed().isEmpty();
    return clicked;
}

int DatedEntries::acceptTarget() const
{
    if (m_editing)
        return m_clickedRow;
    for (int i = 1; i <= Rows; ++i) {
        if (row(i).start.trimmed().isEmpty())
            return i;
    }
    return 0;
}

RestrictionRecord DatedEntries::startRecord() const
{
    return found() ? m_found : RestrictionRecord::blank();
}

RestrictionEntry DatedEntries::take(int i, RestrictionRecord& record)
{
    const int k = i - 1;
    Row& cells = m_rows[k];
    RestrictionEntry entry;
    entry.start = qint16(Conversions::timeToMinutes(cells.start.trimmed()));
    entry.end = qint16(Conversions::timeToMinutes(cells.end.trimmed()));
    entry.name = cells.name.left(NameLength);
    entry.players = Conversions::wholeNumber(cells.players);
    entry.carts = Conversions::wholeNumber(cells.carts);
    entry.series = record.SeriesNo[k];
    entry.putTimesInto(record, k);
    cells = Row();
    return entry;
}

namespace {
// Puts the present entries of ours into the free entries of theirs; false when they do not fit.
bool mergeEntries(const RestrictionRecord& ours, RestrictionRecord& theirs)
{
    for (int k = 0; k < RestrictionRecord::Entries; ++k) {
        if (!ours.hasEntry(k))
            continue;
        int free = 0;
        while (free < RestrictionRecord::Entries && theirs.hasEntry(free))
            ++free;
        if (free == RestrictionRecord::Entries)
            return false;
        const RestrictionEntry entry = RestrictionEntry::of(ours, k);
        entry.putTimesInto(theirs, free);
        theirs.SeriesNo[free] = entry.series;
    }
    if (ours.SeriesFlag.trimmed() == QLatin1String("Y"))
        theirs.SeriesFlag = ours.SeriesFlag;
    return true;
}
} // namespace

int DatedEntries::write(const RestrictionRecord& record)
{
    // Under the file's lock and at the record where the shown date's entries are now: a purge of
    // dated entries at another workstation may have moved them, or removed them, since they were read.
    RecordFile::Lock lock(m_store.file());
    if (found()) {
        m_foundNumber = m_store.findByDate(m_found.EventDate);
        if (!found())
            return m_store.append(record);
        const int error = m_store.write(m_foundNumber, record);
        if (error == 0)
            m_found = record;
        return error;
    }
    // Another workstation may have saved the first entries of this date since it was looked up here;
    // a second record of the date would never be read.
    RestrictionRecord meanwhile;
    const int number = m_store.findByDate(record.EventDate, &meanwhile);
    if (number == 0)
        return m_store.append(record);
    if (!mergeEntries(record, meanwhile))
        return NoRoom;
    return m_store.write(number, meanwhile);
}

QString DatedEntries::notSaved(const QString& what, int error)
{
    if (error != NoRoom)
        return FileError::notSaved(what, error);
    return what + QStringLiteral(" Not Saved! Another workstation has saved entries for this date meanwhile, and "
                                 "there is no room left beside them. Look the date up again.");
}
