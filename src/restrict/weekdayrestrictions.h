#pragma once

#include <QString>

#include <array>

class DataSet;

// The "Weekdays" tab's rules: the grid of restricted periods by weekday and member class, a
// working copy of the settings' RestrictSun … RestrictSat that only Save writes back.
class WeekdayRestrictions
{
public:
    static constexpr int Days = 7;
    // Column 2c + 1 is the start and 2c + 2 the end of member class c.
    static constexpr int Columns = 12;

    // The grid filled from the settings in memory: HH:MM, or empty for a value below 1.
    explicit WeekdayRestrictions(DataSet& data);

    // Row 1..7 (Sunday … Saturday), column 1..12.
    const QString& cell(int row, int column) const { return m_cells[row - 1][column - 1]; }

    // A click on a cell writes the whole pair of its class on that day: the start box into the
    // start column and the end box into the end column, whichever of the two was clicked.
    void place(int row, int column, const QString& start, const QString& end);
    // Whether the pair of the cell's class on that day holds a start or an end.
    bool hasPair(int row, int column) const;

    // Save: every cell into its settings element (an empty cell is 0), then the settings are
    // written. 0 or a file error number; a save that did not land leaves the settings in memory and
    // the grid as they were, and the tab unsaved.
    [[nodiscard]] int save();
    bool saved() const { return m_saved; }

private:
    DataSet& m_data;
    std::array<std::array<QString, Columns>, Days> m_cells;
    bool m_saved = false;
};
