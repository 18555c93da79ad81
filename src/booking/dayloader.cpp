/*
 * Turns one date's booking records into the rows of the tee sheet through load(). countDay() reads
 * the date's records once into copies and tallies, and the listed bookings are then sorted. On a
 * random-sort day, reshuffle() moves the sorted bookings onto consecutive row times, on file too
 * through BookingLedger::moveTimes. buildRows() then walks the row times, showing a booked row
 * where a listed booking sits exactly on that time and a free row otherwise. Both passes step
 * through RowTimes from firstRowTime() by the same interval on such a day, so the moved bookings
 * match their rows.
 */
#include "booking/dayloader.h"

#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/fileerror.h"
#include "store/indexsort.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
using Listed = DayLoader::Listed;

// Empty parts still get a separator, so {"A", "", "B"} joins to "A  B".
QString joinedTrimmed(std::initializer_list<QString> parts)
{
    QStringList texts;
    for (const QString& part : parts)
        texts << part.trimmed();
    return texts.join(u' ');
}

// A guest booking lists the four guest names, while a member's booking puts the first name right
// after the last name in Player1. A count of 0 players shows blank, and 0 carts shows a single
// space.
DayRow bookedRow(const Listed& listed, int guestEntryNumber)
{
    const BookingRecord& b = listed.booking;
    DayRow row;
    row.minutes = b.TeeTime;
    row.time = Conversions::minutesToTime(b.TeeTime);
    row.players = b.Players == 0 ? QString() : QString::number(b.Players);
    row.carts = b.Carts == 0 ? QStringLiteral(" ") : QString::number(b.Carts);
    row.guestBooking = b.MemberCode == guestEntryNumber;
    row.name = row.guestBooking ? joinedTrimmed({b.Player1, b.Player2, b.Player3, b.Player4})
                                : joinedTrimmed({b.Player1, b.FirstName, b.Player2, b.Player3, b.Player4});
    row.bookingRecord = listed.entry.recordNumber;
    row.booking = b;
    return row;
}

// A free row carries this member's class mark. Inside a tournament entry it also shows that
// entry's players, carts and event name, cut or padded to 24 characters.
DayRow freeRow(int minutes, const DayModel& day, const SettingsRecord& settings, int memberClass)
{
    DayRow row;
    row.minutes = minutes;
    row.time = Conversions::minutesToTime(minutes);
    row.mark =
        BookingRules::mark(settings, day.hasTournament ? &day.tournament : nullptr, day.weekday, memberClass, minutes);
    const int k = day.hasTournament ? day.tournament.entryAtTime(minutes) : -1;
    if (k >= 0) {
        row.tournamentEntry = k;
        row.players = QString::number(day.tournament.Players[k]);
        row.carts = QString::number(day.tournament.Carts[k]);
        row.name = day.tournament.EventName[k].leftJustified(24, u' ', true);
    }
    return row;
}
// The times of a day's rows: a running sum of the step in single precision, each time rounded from it.
class RowTimes
{
public:
    // The first time is start itself, unrounded; only later times go through the float sum.
    RowTimes(int start, float step)
        : m_time(start)
        , m_sum(float(start))
        , m_step(step)
    {
    }
    int time() const { return m_time; }
    // Moves on to the next row's time and returns it.
    int next()
    {
        m_sum += m_step;
        // The 0.1 sends halves upward. From 360 with step 7.5, the sums 367.5 and 382.5 give 368
        // and 383; without it, rounding to even would give 368 and 382.
        m_time = DayLoader::near(double(m_sum) + 0.1);
        return m_time;
    }

private:
    int m_time;
    float m_sum;
    float m_step;
};
} // namespace

DayLoader::DayLoader(DataSet& data, const Clock& clock, Cancellations cancellations)
    : m_data(data)
    , m_clock(clock)
    , m_cancellations(cancellations)
    , m_ledger(data)
{
}

int DayLoader::near(double value)
{
    // NaN gives 0, and out-of-range values are clamped so the conversion to int is defined. For
    // example 2.5 → 2, 3.5 → 4 and -0.5 → 0.
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -2147483647.0, 2147483647.0);
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        return int(below + 1);
    return int(below);
}

DayLoader::DayCount DayLoader::countDay(qint32 date, int maxListed, bool keyByTime)
{
    BookingStore& bookings = m_data.bookings();
    DayCount count;
    // An empty file returns the zeroed count without reading. A cancelled record is tallied apart
    // and never reaches the listed bookings, twosomes or carts.
    if (bookings.count() == 0)
        return count;
    // Each of the date's records is read once; the rows are matched against these copies.
    bookings.forEachOfDate(date, [&](int number, const BookingRecord& booking) {
        if (booking.isCancelled()) {
            ++count.cancelledCount;
            if (m_cancellations == Cancellations::Listed)
                count.cancelled.push_back(booking);
            return true;
        }
        if (int(count.listed.size()) < maxListed)
            count.listed.push_back({{keyByTime ? booking.TeeTime : booking.OrderKey, number}, booking});
        // A twosome at exactly 720 counts as morning, the same boundary twosomeLimit uses.
        if (booking.Players == 2)
            ++(booking.TeeTime <= 720 ? count.twosomes.morning : count.twosomes.afternoon);
        count.cartsBooked += booking.Carts;
        return true;
    });
    return count;
}

int DayLoader::firstRowTime(int firstTeeTime, float interval)
{
    // Snaps the first tee time to the nearest multiple of the interval. With 365 and 7.5: 365 /
    // 7.5 = 48.67 → 49, and 49 × 7.5 = 367.5 → 368.
    return near(float(near(float(firstTeeTime) / interval)) * interval);
}

int DayLoader::reshuffle(qint32 date, std::vector<Listed>& listed, int last, float interval)
{
    // The bookings take the rows' own times, so that each lands exactly on a row of the day.
    std::vector<std::pair<int, int>> moves;
    RowTimes times(firstRowTime(m_data.settings().FirstTeeTime, interval), interval);
    // Bookings take times in sorted order until the next time would reach last, and later ones
    // keep their times. The copies are updated too, so buildRows finds them. Only changed records
    // are written, and an empty move list returns FileError::None without a write.
    for (Listed& entry : listed) {
        const int t = times.time();
        if (entry.booking.TeeTime != t) {
            entry.booking.TeeTime = qint16(t);
            moves.emplace_back(entry.entry.recordNumber, t);
        }
        if (times.next() >= last)
            break;
    }
    if (moves.empty())
        return FileError::None;
    return m_ledger.moveTimes(date, moves).error;
}

DayModel DayLoader::load(SheetState& state, int memberClass, int memberCode)
{
    SettingsRecord& settings = m_data.settings();
    DayModel day;
    day.date = state.date;
    day.hasTournament = m_data.restrictions().findByDate(day.date, &day.tournament) > 0;
    day.tournamentCarts = day.hasTournament ? day.tournament.totalCarts() : 0;

    const QDate date = Conversions::dateOf(day.date);
    // QDate numbers Monday 1 to Sunday 7, so % 7 makes Sunday 0, as the settings tables index
    // weekdays; an invalid date code falls back to 0.
    day.weekday = date.isValid() ? date.dayOfWeek() % 7 : 0;
    const QString dayFlag = settings.RandomSortDays[day.weekday];
    day.randomSort = dayFlag == QLatin1String("R");

    if (settings.FirstTeeTime <= 0) {
        settings.FirstTeeTime = 360;
        settings.LastTeeTime = 1079;
    }
    const int first = settings.FirstTeeTime;
    const int last = settings.LastTeeTime;
    const float interval = settings.TeeInterval;
    // An interval of 0, a negative or a damaged one gives a day without rows.
    const bool hasRows = std::isfinite(interval) && interval > 0;
    // First 360 and last 1079 at an interval of 8: 719 / 8 = 89.875 → 90 rows, then clamped to
    // MaxRows.
    int slotRows = hasRows ? std::clamp(near(float(last - first) / interval), 0, MaxRows) : 0;
    day.noTimesSetUp = slotRows == 0;

    // The flag "I" orders by tee time and any other flag by the order key; the row count caps how
    // many bookings are listed.
    DayCount count = countDay(day.date, slotRows, dayFlag == QLatin1String("I"));
    std::vector<Listed>& listed = count.listed;
    state.bookingCount = int(listed.size());
    state.dayCancellations = count.cancelledCount;
    state.twosomes.morning = count.twosomes.morning;
    state.twosomes.afternoon = count.twosomes.afternoon;
    day.cancellations = std::move(count.cancelled);
    day.cartsBooked = count.cartsBooked;

    const qint32 today = Conversions::todayCode(m_clock);
    // Added carts count only for today. Free carts go below zero when bookings and the tournament
    // take more than the stock plus added carts.
    day.addedCarts = day.date == today ? m_data.carts().cartsAdded(today) : 0;
    day.freeCarts = settings.CartsAvailable + day.addedCarts - day.cartsBooked - day.tournamentCarts;

    // The sort comes before the reshuffle, so a random-sort day's new times follow the key order.
    indexSort(listed, [](const Listed& a, const Listed& b) { return a.entry.key > b.entry.key; });
    if (day.randomSort && hasRows)
        day.writeError = reshuffle(day.date, listed, last, interval);
    state.dayBookings.clear();
    for (const Listed& entry : listed)
        state.dayBookings.push_back(entry.entry);

    // A random-sort day shows one row per listed booking rather than the whole grid.
    if (day.randomSort)
        slotRows = state.bookingCount;
    state.slotRows = slotRows;
    if (hasRows)
        buildRows(day, listed, slotRows, memberClass, memberCode);
    return day;
}

void DayLoader::buildRows(DayModel& day, const std::vector<Listed>& listed, int slotRows, int memberClass,
                          int memberCode)
{
    const SettingsRecord& settings = m_data.settings();
    const float interval = settings.TeeInterval;
    int start = firstRowTime(settings.FirstTeeTime, interval);
    float step = interval;
    // Members and guests take alternate times; the guest entry starts one interval later. A
    // random-sort day lists its bookings on the times they were given, for everyone alike.
    if (settings.AlternateGuests == QLatin1String("Y") && !day.randomSort) {
        const EntryMode mode = BookingRules::entryMode(settings);
        // Only a Member-mode workstation shifts the guest entry's start; the operator also keeps
        // the single interval step.
        if (mode == EntryMode::Member && memberCode == settings.GuestEntryNumber)
            start = near(float(start) + interval);
        if (mode != EntryMode::Operator)
            step = 2 * interval;
    }
    RowTimes times(start, step);
    for (int r = 1; r <= slotRows; ++r) {
        const int t = times.time();
        // Only a booking whose time equals the row's time fills it; with two on one time, the
        // first in sorted order wins.
        const auto booked =
            std::find_if(listed.begin(), listed.end(), [t](const Listed& entry) { return entry.booking.TeeTime == t; });
        day.rows.push_back(booked != listed.end() ? bookedRow(*booked, settings.GuestEntryNumber)
                                                  : freeRow(t, day, settings, memberClass));
        // The loop ends after slotRows rows or once the next time reaches LastTeeTime, whichever
        // comes first.
        if (times.next() >= settings.LastTeeTime)
            break;
    }
}
