#pragma once

#include "booking/bookingledger.h"
#include "booking/bookingrules.h"
#include "booking/dayloader.h"
#include "booking/daymodel.h"
#include "booking/sheetentries.h"
#include "booking/sheetstate.h"

#include "store/memberrecord.h"

#include <QString>
#include <QStringList>

class Clock;
class DataSet;
class Feedback;
struct SettingsRecord;

// The daily tee sheet without its window: the open day for a member, the picked row, the entry boxes
// and where the focus goes. Its commands ask BookingRules whether a booking may be made and hand it
// to BookingLedger. The window mirrors its controls from and to entries(), shows rows and follows
// focus() after each command; a headless workstation drives the same commands.
class TeeSheet
{
public:
    enum class PickBy { Click, Enter };
    // The control that is to have the focus after a command.
    enum class Focus { Unchanged, Grid, Players, Carts, FirstGuestName, MemberList };

    TeeSheet(DataSet& data, const Clock& clock, Feedback& feedback);

    // Opens the day for the member code typed at sign-in (empty when none was typed); every open
    // starts with a clean sheet.
    void open(const QString& memberCodeText, qint32 dateCode);
    // Builds the day again and lists it: rows, day figures, the free-cart figure; the grid's first
    // row becomes current.
    void loadDay();

    // A mouse click on a row, or Enter on the grid's current row (rows count from 1).
    void pickRow(int row, PickBy how);
    // Any other key typed on the grid: the current row's time, players and carts go to the boxes.
    void gridKey();
    // The grid's current cell was moved by the user.
    void moveCurrentCell(int row);
    // Up or Down arrow: the time and players boxes are emptied and the grid takes the focus.
    void arrowKey();
    // Typing into the players or carts box.
    void countTyped();
    // An entry box of Text1 lost the focus: the member cart limit.
    void entryBoxLeft();

    // Operator entry: the member code box Text3 lost the focus; fills the member list.
    void memberTextDone();
    // Operator entry: an item of the member list was chosen.
    void chooseMember(int item);
    const QStringList& memberItems() const { return m_memberItems; }
    int chosenItem() const { return m_chosenItem; }

    // "[S]ave": saventry, then the boxes are emptied, or with "18 Hole" ticked only the carts.
    void save();
    // The save proper; true when a booking was written.
    bool saventry();
    // "[C]ancel": cancels the booking of the picked row.
    void cancel();
    // "Add Cart": one more cart for rent today.
    void addCart();
    // "E[x]it": asks "Save Entries?" when there is unsaved typing and nothing was saved or cancelled.
    void close();

    const DayModel& day() const { return m_day; }
    // Row r of the grid (from 1); rows past the day's rows are empty.
    DayRow row(int r) const;
    int rowCount() const { return int(m_day.rows.size()); }
    // Changes whenever the rows change, so a window repaints its grid only then.
    int rowsVersion() const { return m_rowsVersion; }
    // The grid's current row; 0 = the header row.
    int currentRow() const { return m_currentRow; }
    // The focus a command asks for; reading it resets the request.
    Focus takeFocus();

    SheetState& state() { return m_state; }
    SheetEntries& entries() { return m_entries; }

    // Configured for operator entry (EntryMode "C"): member list and code box, print, Add Cart.
    bool operatorEntry() const;
    // The member rules apply only when EntryMode is exactly "M".
    bool memberRules() const;
    // The current member is the guest entry.
    bool guestEntry() const;
    bool cartsShown() const;
    // The guest names frame shows for the guest entry, the partners' names frame for everyone else.
    bool guestFrameShown() const { return guestEntry(); }
    bool addCartEnabled() const;
    // Member entry: the signed-in member's name as the sheet shows it.
    QString memberLabel() const;
    // "Tee Time Reservation For " and the date written out in English.
    QString caption() const;

private:
    SettingsRecord& settings() const;
    bool findMember(int code);
    BookingRules rules() const;
    // The request the entry boxes make for the sheet's date.
    BookingRequest request() const;
    void show(const Refusal& refusal);
    // Shows what the ledger answered; true when the booking was written.
    bool written(const LedgerResult& result);
    void reportCounterErrors(const LedgerResult& result);
    void fillFromRow(const DayRow& picked, bool withPlayers);

    DataSet& m_data;
    const Clock& m_clock;
    Feedback& m_feedback;
    DayLoader m_loader;
    BookingLedger m_ledger;

    SheetState m_state;
    SheetEntries m_entries;
    DayModel m_day;
    MemberRecord m_member = MemberRecord::blank();
    QStringList m_memberItems;
    int m_chosenItem = -1;
    int m_currentRow = 0;
    int m_rowsVersion = 0;
    Focus m_focus = Focus::Unchanged;
    // A save or a cancel was made since the sheet opened: closing asks nothing.
    bool m_written = false;
};
