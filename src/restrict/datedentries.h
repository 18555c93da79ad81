#pragma once

#include "restrict/restrictionentry.h"
#include "store/restrictionrecord.h"

#include <QString>

#include <array>

class Clock;
class Feedback;
class RestrictionStore;

// The list of the four entries of one date, as the tournament and league tabs show it, and the
// date's record that a lookup found. The list holds texts: entry k of the record is row k + 1.
class DatedEntries
{
public:
    static constexpr int Rows = 4;

    // The five cells of a row, which are also the five entry boxes under the list.
    struct Row
    {
        QString start;
        QString end;
        QString name;
        QString players;
        QString carts;
    };

    DatedEntries(RestrictionStore& store, const Clock& clock, Feedback& feedback);

    // The date box was left: the list is emptied and, for a date that was typed, the date entry
    // conversion is applied and the date looked up. Returns what the date box then shows.
    QString lookUp(const QString& dateText);
    // Forgets an earlier lookup, finds the first record of the date and shows its present entries.
    void find(qint32 dateCode);
    bool found() const { return m_foundNumber > 0; }

    const Row& row(int i) const { return m_rows[i - 1]; }
    void clear();
    // The four rows as they stand, to be put back when a save does not land.
    using Snapshot = std::array<Row, Rows>;
    const Snapshot& snapshot() const { return m_rows; }
    void restore(const Snapshot& rows) { m_rows = rows; }

    // A click on row i (1..4): remembered, and the editing mark is set when the row has a start.
    Row click(int i);
    int clickedRow() const { return m_clickedRow; }
    bool editing() const { return m_editing; }
    void clearEditing() { m_editing = false; }
    // The row the next Accept fills: the clicked row while editing, else the first row without a
    // start; 0 when every row has one.
    int acceptTarget() const;
    void place(int i, const Row& row) { m_rows[i - 1] = row; }

    // The record a save starts from: the one found, or a blank one that will be appended.
    RestrictionRecord startRecord() const;
    // Row i into entry i − 1 of the record, emptying the row; the series number stays as it was.
    // Returns the entry as stored.
    RestrictionEntry take(int i, RestrictionRecord& record);
    // Rewrites the found record in its place, or appends the record. A date that had no record at
    // the lookup is looked up again under the file's lock: when another workstation has appended a
    // record of the date meanwhile, the record's entries go into that one instead. 0, NoRoom (they
    // do not fit beside those entries; nothing is written) or a file error number.
    [[nodiscard]] int write(const RestrictionRecord& record);
    static constexpr int NoRoom = -1;
    // The message of a write that did not land: "<what> Not Saved! " and why.
    static QString notSaved(const QString& what, int error);

    // Names are stored in this many characters.
    static constexpr int NameLength = 24;

private:
    RestrictionStore& m_store;
    const Clock& m_clock;
    Feedback& m_feedback;
    Snapshot m_rows;
    int m_clickedRow = 0;
    bool m_editing = false;
    int m_foundNumber = 0;
    RestrictionRecord m_found;
};
