/*
 * Keeps the weekday grid as text. It is loaded from the settings' restriction arrays, edited one
 * class pair at a time, and written back only by save, which restores the settings when the write
 * fails.
 */
#include "restrict/weekdayrestrictions.h"

#include "store/conversions.h"
#include "store/dataset.h"

WeekdayRestrictions::WeekdayRestrictions(DataSet& data)
    : m_data(data)
{
    for (int day = 0; day < Days; ++day) {
        const SettingsRecord::WeekdayRestriction& periods = data.settings().restriction(day);
        for (int k = 0; k < Columns; ++k)
            m_cells[day][k] = periods[k] < 1 ? QString() : Conversions::minutesToTime(periods[k]);
    }
}

namespace {
int startColumnOf(int column)
{
    // Odd columns are starts: column 5 or 6 gives 5, the pair of class 2.
    return column % 2 == 1 ? column : column - 1;
}
} // namespace

void WeekdayRestrictions::place(int row, int column, const QString& start, const QString& end)
{
    const int startColumn = startColumnOf(column);
    // Row and column are 1-based; startColumn - 1 is the start's 0-based index and startColumn the
    // end's.
    m_cells[row - 1][startColumn - 1] = start;
    m_cells[row - 1][startColumn] = end;
}

bool WeekdayRestrictions::hasPair(int row, int column) const
{
    const int startColumn = startColumnOf(column);
    return !cell(row, startColumn).trimmed().isEmpty() || !cell(row, startColumn + 1).trimmed().isEmpty();
}

int WeekdayRestrictions::save()
{
    // A copy made before the in-place edits, so a failed write can put it back.
    const SettingsRecord before = m_data.settings();
    for (int day = 0; day < Days; ++day) {
        SettingsRecord::WeekdayRestriction& periods = m_data.settings().restriction(day);
        for (int k = 0; k < Columns; ++k)
            periods[k] = qint16(Conversions::timeToMinutes(m_cells[day][k]));
    }
    const int error = m_data.saveSettings();
    if (error != 0)
        m_data.settings() = before;
    else
        m_saved = true;
    return error;
}
