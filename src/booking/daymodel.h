#pragma once

#include "store/bookingrecord.h"
#include "store/restrictionrecord.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// One tee-time row of a day: the five texts the grid shows and what stands behind them, so that the
// printed day sheet can lay out the same row.
struct DayRow
{
    int minutes = 0;
    QString time;
    // "T" tournament or league period, "R" restricted for the member's class, else blank.
    QString mark;
    QString players;
    QString carts;
    QString name;
    // Record number of the booking shown in the row; 0 for a free row.
    int bookingRecord = 0;
    BookingRecord booking;
    // Booked under the guest entry: the names are the guests' own.
    bool guestBooking = false;
    // The entry of the day's tournament record that covers a free row, -1 when none does.
    int tournamentEntry = -1;

    bool isBooked() const { return bookingRecord > 0; }
};

// One day as the tee sheet builds it: the rows in their order, the day's tournament record and the
// figures of the free-cart count, and the day's cancelled bookings.
struct DayModel
{
    qint32 date = 0;
    // 0 = Sunday .. 6 = Saturday.
    int weekday = 0;
    bool randomSort = false;
    // The settings give the day no tee times at all (no interval, or no time between first and last).
    bool noTimesSetUp = false;
    std::vector<DayRow> rows;

    bool hasTournament = false;
    RestrictionRecord tournament;
    int tournamentCarts = 0;
    int cartsBooked = 0;
    int addedCarts = 0;
    // CartsAvailable + addedCarts − cartsBooked − tournamentCarts; may be negative.
    int freeCarts = 0;

    // The day's cancelled bookings in day-index order (none when the loader only counted them).
    std::vector<BookingRecord> cancellations;
    // A random-sort day's new times could not be written: the FileError number.
    int writeError = 0;
};
