#pragma once

#include <QtGlobal>

#include <vector>

// One active booking of the day as the sheet orders it: its ordering key and its record number.
struct DayBooking
{
    int Key = 0;
    int RecordNumber = 0;
};

// The working state of an open tee sheet. It lives as long as the sheet and is rebuilt in part by
// every load of the day.
struct SheetState
{
    qint32 SheetDate = 0;
    int CurrentMemberCode = 0;
    // Grid row last picked, 0 = none.
    int SelectedRow = 0;
    // Record number of the booking in the picked row, 0 = a free row (a new booking).
    int SelectedBooking = 0;
    // The day's active bookings, sorted by key.
    std::vector<DayBooking> DayBookings;
    int BookingCount = 0;
    int DayCancellations = 0;
    // Active twosomes of the day up to and including 12:00, and after it.
    int AmTwosomes = 0;
    int PmTwosomes = 0;
    int SlotRows = 0;
    // 1 after typing in an entry box; asked about on closing.
    int EntryChanged = 0;
    // Set while the grouping rules refuse a change.
    int SaveRefused = 0;
};
