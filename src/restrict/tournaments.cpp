/*
 * Applies the tournament tab's Accept and Save to a DatedEntries list over the data set's
 * restrictions, and reports a missing date or a failed write through Feedback.
 */
#include "restrict/tournaments.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"

Tournaments::Tournaments(DataSet& data, const Clock& clock, Feedback& feedback)
    : m_feedback(feedback)
    , m_list(data.restrictions(), clock, feedback)
{
}

bool Tournaments::accept(const DatedEntries::Row& boxes)
{
    // The target is read before clearEditing; 0 means no row can take the boxes.
    const int target = m_list.acceptTarget();
    m_list.clearEditing();
    if (target == 0)
        return false;
    m_list.place(target, boxes);
    return true;
}

Tournaments::SaveResult Tournaments::save(const QString& dateText)
{
    // Fewer than four characters after trimming count as no date; e.g. "1/5" is refused.
    if (dateText.trimmed().size() < 4) {
        m_feedback.message(QStringLiteral("Enter Date!"), QStringLiteral("Attention!"), Feedback::Icon::Warning);
        return SaveResult::DateMissing;
    }
    const qint32 code = Conversions::dateToCode(dateText);
    // Taken before the rows go into the record, so a failed write can put back what was typed.
    const DatedEntries::Snapshot typed = m_list.snapshot();
    RestrictionRecord record = m_list.startRecord();
    for (int i = 1; i <= DatedEntries::Rows; ++i)
        m_list.take(i, record);
    record.EventDate = code;
    if (const int error = m_list.write(record)) {
        m_list.restore(typed);
        m_feedback.attention(DatedEntries::notSaved(QStringLiteral("Tournaments"), error));
        return SaveResult::NotSaved;
    }
    m_saved = true;
    return SaveResult::Saved;
}
