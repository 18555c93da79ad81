#pragma once

#include "booking/bookingrules.h"

#include <QtGlobal>

#include <vector>

// One active booking of the day as the sheet orders it: its ordering key and its record number.
struct DayBooking
{
    int key = 0;
    int recordNumber = 0;
};

// The working state of an open tee sheet. It lives as long as the sheet and is rebuilt in part by
// every load of the day.
struct SheetState
{
    qint32 date = 0;
    int memberCode = 0;
    // Grid row last picked, 0 = none.
    int selectedRow = 0;
    // Record number of the booking in the picked row, 0 = a free row (a new booking).
    int selectedBooking = 0;
    // The day's active bookings, sorted by key.
    std::vector<DayBooking> dayBookings;
    int bookingCount = 0;
    int dayCancellations = 0;
    // Active twosomes of the day up to and including 12:00, and after it.
    Twosomes twosomes;
    int slotRows = 0;
    // Set by typing in an entry box; asked about on closing.
    bool entryChanged = false;
};
