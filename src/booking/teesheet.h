#pragma once

#include "booking/bookingledger.h"
#include "booking/bookingrules.h"
#include "booking/dayloader.h"
#include "booking/daymodel.h"
#include "booking/sheetentries.h"
#include "booking/sheetstate.h"

#include "store/memberlookup.h"
#include "store/memberrecord.h"

#include <QList>
#include <QString>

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
    // The current row's time, players and carts go to the boxes (a key typed on the grid).
    void fillFromCurrentRow();
    // The grid's current row moved to row.
    void moveToRow(int row);
    // The time and players boxes are emptied and the grid takes the focus (an arrow key).
    void clearTimeAndPlayers();
    // A count typed before a time was picked gets a note.
    void checkTimePicked();
    // The member cart limit, applied when the group's boxes are left.
    void applyCartLimit();

    // Operator entry: fills the member list from the code or name typed in the member box.
    void lookUpMember();
    // Operator entry: an item of the member list was chosen.
    void chooseMember(int item);
    const QList<MemberItem>& memberItems() const { return m_memberItems; }
    int chosenItem() const { return m_chosenItem; }

    // "[S]ave": saveEntry, then the boxes are emptied, or with "18 Hole" ticked only the carts.
    void save();
    // The save proper; true when a booking was written.
    bool saveEntry();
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
    // Member entry: a save or cancel was just made, after which a kiosk goes back to the calendar.
    // Reading it resets it.
    bool takeMemberDone();
    // The words of the last booking saved ("Booked: …"); empty before any.
    const QString& confirmation() const { return m_confirmation; }

    SheetState& state() { return m_state; }
    SheetEntries& entries() { return m_entries; }

    EntryMode entryMode() const { return m_mode; }
    // Operator entry: member list and code box, print, Add Cart.
    bool operatorEntry() const { return m_mode == EntryMode::Operator; }
    // The member rules apply only in member entry proper, not in the member layout of unset settings.
    bool memberRules() const { return m_mode == EntryMode::Member; }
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
    // The sheet's date written out in English ("Tuesday, Mar 05, 2024").
    QString dateText() const;
    // Why the sheet has no rows when the settings give none; empty otherwise.
    QString emptyDayText() const;
    // The question a cancel asks before it writes.
    static QString cancelQuestion(const BookingRecord& booking);

private:
    SettingsRecord& settings() const;
    bool findMember(int code);
    // The booking a row shows, 0 for a free row.
    static int shownBooking(const DayRow& shown);
    // Makes the row showing the time box's time the picked one; false when no row shows it.
    bool selectRowOfTime();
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

    EntryMode m_mode = EntryMode::MemberLayout;
    SheetState m_state;
    SheetEntries m_entries;
    DayModel m_day;
    MemberRecord m_member = MemberRecord::blank();
    QList<MemberItem> m_memberItems;
    int m_chosenItem = -1;
    int m_currentRow = 0;
    int m_rowsVersion = 0;
    Focus m_focus = Focus::Unchanged;
    // A save or a cancel was made since the sheet opened: closing asks nothing.
    bool m_written = false;
    bool m_memberDone = false;
    QString m_confirmation;
};
