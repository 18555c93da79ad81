#pragma once

#include "booking/daymodel.h"
#include "booking/sheetstate.h"

#include <utility>

class Clock;
class DataSet;
struct SettingsRecord;

// Builds one day of the tee sheet from the settings, the day's bookings (found through the day
// index, so only the date's own records are read), its tournament record, its class restriction and
// the carts added today.
class DayLoader
{
public:
    // A day never has more rows than minutes, whatever the settings say.
    static constexpr int MaxRows = 1440;

    DayLoader(DataSet& data, const Clock& clock);

    // Builds the day of state.SheetDate as seen by a member of memberClass with memberCode, and sets
    // the state's day figures. A first tee time of 0 puts the default day into the settings in
    // memory. On a random-sort day the bookings are given the day's times in order, on file too.
    DayModel load(SheetState& state, int memberClass, int memberCode);

    // The restricted period (start, end) of a member class on weekday 0 (Sunday) .. 6; (0, 0) = none.
    static std::pair<int, int> ClassRestriction(const SettingsRecord& settings, int weekday, int memberClass);

    // Rounds to the nearest whole number, a half to the even neighbour, held within the range of int.
    static int near(double value);

private:
    DataSet& m_data;
    const Clock& m_clock;
};
