#pragma once

#include "restrict/datedentries.h"

class DataSet;

// The "Tournaments" tab's rules: the list of a date's entries, Accept into the list and Save of
// the list into the date's record.
class Tournaments
{
public:
    Tournaments(DataSet& data, const Clock& clock, Feedback& feedback);

    DatedEntries& list() { return m_list; }
    const DatedEntries& list() const { return m_list; }

    // Accept: the boxes go into the clicked row while editing, else into the first row without a
    // start. False when every row holds a start and no row was clicked: nothing is placed and the
    // boxes keep their text.
    bool accept(const DatedEntries::Row& boxes);
    enum class SaveResult { Saved, DateMissing, NotSaved };
    // Save: the four rows into the date's record, rewritten or appended; the list is empty
    // afterwards. Without a date ("Enter Date!") nothing is written; a write that does not land is
    // told ("Tournaments Not Saved! …") and the list keeps what was typed.
    [[nodiscard]] SaveResult save(const QString& dateText);
    bool saved() const { return m_saved; }

private:
    Feedback& m_feedback;
    DatedEntries m_list;
    bool m_saved = false;
};
