#pragma once

#include "booking/bookingledger.h"
#include "booking/bookingrules.h"
#include "booking/daymodel.h"
#include "booking/sheetstate.h"

#include <utility>
#include <vector>

class Clock;
class DataSet;
struct SettingsRecord;

// Builds one day of the tee sheet from the settings, the day's bookings (found through the day
// index, so only the date's own records are read), its tournament record, its class restriction and
// the carts added today. Three steps: counting the day, reshuffling a random-sort day, building the
// rows.
class DayLoader
{
public:
    // A day never has more rows than minutes, whatever the settings say.
    static constexpr int MaxRows = 1440;

    // One active booking of the day with its ordering key.
    struct Listed
    {
        DayBooking entry;
        BookingRecord booking;
    };

    // Whether a loaded day carries its cancelled bookings (for the printed sheet and the workstation's
    // sheet) or only their number (a member's web page, which never shows them).
    enum class Cancellations { Listed, Counted };

    // What the day's records add up to.
    struct DayCount
    {
        // The active bookings listed (at most the day's row count), in day-index order.
        std::vector<Listed> listed;
        // Empty when only counted.
        std::vector<BookingRecord> cancelled;
        int cancelledCount = 0;
        Twosomes twosomes;
        int cartsBooked = 0;
    };

    DayLoader(DataSet& data, const Clock& clock, Cancellations cancellations = Cancellations::Listed);

    // Builds the day of state.date as seen by a member of memberClass with memberCode, and sets
    // the state's day figures. A first tee time of 0 puts the default day into the settings in
    // memory. On a random-sort day the bookings are given the day's times in order, on file too.
    DayModel load(SheetState& state, int memberClass, int memberCode);

    // Reads the date's records. Bookings beyond maxListed are not listed but still count in the
    // figures; keyByTime orders by tee time, else by the order key.
    DayCount countDay(qint32 date, int maxListed, bool keyByTime);

    // Rounds to the nearest whole number, a half to the even neighbour, held within the range of int.
    static int near(double value);

private:
    // Gives the sorted bookings of a random-sort day the day's times one after another.
    int reshuffle(qint32 date, std::vector<Listed>& listed, int last, float interval);
    // The first row's time: the first tee time moved to the interval grid counted from midnight.
    static int firstRowTime(int firstTeeTime, float interval);
    void buildRows(DayModel& day, const std::vector<Listed>& listed, int slotRows, int memberClass, int memberCode);

    DataSet& m_data;
    const Clock& m_clock;
    Cancellations m_cancellations;
    BookingLedger m_ledger;
};
