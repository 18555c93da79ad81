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

void WeekdayRestrictions::place(int row, int column, const QString& start, const QString& end)
{
    const int startColumn = column % 2 == 1 ? column : column - 1;
    m_cells[row - 1][startColumn - 1] = start;
    m_cells[row - 1][startColumn] = end;
}

int WeekdayRestrictions::save()
{
    m_saved = true;
    for (int day = 0; day < Days; ++day) {
        SettingsRecord::WeekdayRestriction& periods = m_data.settings().restriction(day);
        for (int k = 0; k < Columns; ++k)
            periods[k] = qint16(Conversions::timeToMinutes(m_cells[day][k]));
    }
    return m_data.saveSettings();
}
