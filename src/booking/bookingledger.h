#pragma once

// BookingLedger: the one front door for every change to resbook.txt, carts.txt and the counters a
// booking moves (the member's Rounds and the workstation's monthly statistics).
//
// Every call takes the file's lock, re-reads what it changes and answers a LedgerResult. The records a
// call writes (the booking, the member's Rounds, the statistics) are one journalled change: after a
// crash they are all on file or none of them is.
//   add(booking)                        a new group; refused ("Time Reserved!") when an active booking of
//                                       the date already holds the time. Rounds + 1 (not for the guest
//                                       entry), players and carts counted under the booking's class.
//   change(number, shown, changed, c)   rewrites a group; stale when the record is no longer exactly the
//                                       one the caller showed. The players and carts added count under
//                                       class c (the changing member's).
//   cancel(number, shown)               marks a group cancelled; stale unless the record still holds the
//                                       group shown (date, time, member, players, names). Rounds − 1, players and
//                                       carts move to the month's cancellations.
//   moveTimes(date, moves)              gives a random-sort day's bookings their new times, rewriting
//                                       only the time of each record that still belongs to the date.
//   addCart(today)                      one more cart for rent today.
// A caller without a window checks BookingRules first, builds the record with
// BookingRules::applyGrouping and hands it to add() or change(); activeAt() finds the group a request
// for a booked time joins or changes.

#include "store/bookingrecord.h"
#include "store/writeaheadjournal.h"

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

class DataSet;

struct LedgerResult
{
    enum class Outcome {
        Done,
        Refused,   // the rules of the file said no: message says why
        Stale,     // the record is no longer what the caller showed; nothing was written
        WriteError // the booking could not be written: error and message say why
    };

    Outcome outcome = Outcome::Done;
    QString message;
    // The FileError number of a write error.
    int error = 0;
    // Done: the booking's record number and the record as written (a cancel: as it was).
    int recordNumber = 0;
    BookingRecord booking;
    // Done, yet a counter could not be written: the FileError numbers of the member's Rounds and of
    // the statistics (0 when written).
    int roundsError = 0;
    int statisticsError = 0;

    bool done() const { return outcome == Outcome::Done; }
};

class BookingLedger
{
public:
    explicit BookingLedger(DataSet& data);

    [[nodiscard]] LedgerResult add(const BookingRecord& booking);
    [[nodiscard]] LedgerResult change(int recordNumber, const BookingRecord& shown, const BookingRecord& changed,
                                      int memberClass);
    [[nodiscard]] LedgerResult cancel(int recordNumber, const BookingRecord& shown);
    // (record number, new time) of each booking that moves. The result is Done or a WriteError.
    [[nodiscard]] LedgerResult moveTimes(qint32 date, const std::vector<std::pair<int, int>>& moves);
    [[nodiscard]] LedgerResult addCart(qint32 today);

    // The record number of the active booking of date at minutes (0 when none) and the booking.
    int activeAt(qint32 date, int minutes, BookingRecord* booking = nullptr);
    // The group a cancel may still take: same date, time, member, players and names, not cancelled.
    static bool sameGroup(const BookingRecord& onFile, const BookingRecord& shown);
    // The sentence for a write error of the booking file.
    static QString describe(int error);

private:
    LedgerResult writeError(int error) const;
    int commit(WriteAheadJournal::Transaction& change);
    int changeRounds(int memberCode, int delta);
    int countPlayers(qint32 date, int memberClass, int players, int carts, int cancelled);

    DataSet& m_data;
};
