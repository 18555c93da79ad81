#pragma once

#include "members/memberform.h"
#include "store/memberrecord.h"

#include <functional>

class DataSet;
class Feedback;

// A pseudo-random number uniform in [0, 1).
using RandomSource = std::function<double()>;

// The working state and the steps of the Membership Data screen: drawing and checking member codes,
// finding a member to edit, saving a new or an edited member with the member indexes kept in step,
// and the question on closing.
class MemberEditor
{
public:
    enum class Mode { Add, Edit };
    // Where the screen puts the focus after a step.
    enum class Focus { Unchanged, CodeBox, LastNameBox, SearchBox, MemberList };

    // An empty random source draws from the system's generator.
    MemberEditor(DataSet& data, Feedback& feedback, Mode mode, RandomSource random = {});

    // The main window's mode tag: "E" edits, "A" adds.
    static Mode modeOfTag(const QString& tag);
    // The "Member Class" list, positions 0..5.
    static QStringList classItems();
    // The widest code a member may have: four digits, and never beyond the 16-bit field.
    static constexpr int CodeWidth = 4;
    static constexpr int LargestCode = 32767;

    Mode mode() const { return m_mode; }
    MemberForm& form() { return m_form; }
    const MemberForm& form() const { return m_form; }
    bool changed() const { return m_changed; }
    bool savedMark() const { return m_saved; }
    // The record number of the member being edited, 0 before one is chosen.
    int chosenRecord() const { return m_chosenRecord; }

    Focus open();
    void clearForm();
    // Puts a free code drawn at random into the code box when new codes are drawn at random.
    bool drawCode();

    // A box other than the code box was typed into.
    void typed() { m_changed = true; }
    Focus leaveCode();
    Focus leaveSearch();
    Focus chooseMember(int item);
    void chooseClass(int memberClass);

    Focus save();
    // Closing the window: asks "Save Entries?" when there is something unsaved, and saves on Yes.
    void close();

private:
    int typedCode() const;
    // The record number of the member holding the code, 0 when it is free.
    int holderOf(int code);
    // Finds the chosen member again after a purge elsewhere may have moved or removed its record,
    // reading it as it is on file now; false when it is gone.
    bool findChosenAgain(MemberRecord& onFile);
    // A code another member holds is refused: the box is emptied (add) or given back the member's own
    // code (edit).
    Focus refuseCode();
    void showRecord(const MemberRecord& record);
    void fillRecord(MemberRecord& record) const;

    DataSet& m_data;
    Feedback& m_feedback;
    Mode m_mode;
    RandomSource m_random;
    MemberForm m_form;
    MemberRecord m_chosen;
    int m_chosenRecord = 0;
    int m_chosenCode = 0;
    bool m_changed = false;
    bool m_saved = false;
};
