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
    const int target = m_list.acceptTarget();
    m_list.clearEditing();
    if (target == 0)
        return false;
    m_list.place(target, boxes);
    return true;
}

bool Tournaments::save(const QString& dateText)
{
    if (dateText.trimmed().size() < 4) {
        m_feedback.message(QStringLiteral("Enter Date!"), QStringLiteral("Attention!"), Feedback::Icon::Warning);
        return false;
    }
    const qint32 code = Conversions::dateToCode(dateText);
    m_saved = true;
    RestrictionRecord record = m_list.startRecord();
    for (int i = 1; i <= DatedEntries::Rows; ++i)
        m_list.take(i, record);
    record.EventDate = code;
    m_list.write(record);
    return true;
}
