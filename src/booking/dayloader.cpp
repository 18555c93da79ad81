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

QString joinedTrimmed(std::initializer_list<QString> parts)
{
    QStringList texts;
    for (const QString& part : parts)
        texts << part.trimmed();
    return texts.join(u' ');
}

DayRow bookedRow(const Listed& listed, int guestEntryNumber)
{
    const BookingRecord& b = listed.booking;
    DayRow row;
    row.minutes = b.TeeTime;
    row.Time = Conversions::minutesToTime(b.TeeTime);
    row.No = b.Players == 0 ? QString() : QString::number(b.Players);
    row.Crt = b.Carts == 0 ? QStringLiteral(" ") : QString::number(b.Carts);
    row.guestBooking = b.MemberCode == guestEntryNumber;
    row.Name = row.guestBooking ? joinedTrimmed({b.Player1, b.Player2, b.Player3, b.Player4})
                                : joinedTrimmed({b.Player1, b.FirstName, b.Player2, b.Player3, b.Player4});
    row.bookingRecord = listed.entry.RecordNumber;
    row.booking = b;
    return row;
}

DayRow freeRow(int minutes, const DayModel& day, const SettingsRecord& settings, int memberClass)
{
    DayRow row;
    row.minutes = minutes;
    row.Time = Conversions::minutesToTime(minutes);
    row.X =
        BookingRules::mark(settings, day.hasTournament ? &day.tournament : nullptr, day.weekday, memberClass, minutes);
    const int k = day.hasTournament ? day.tournament.entryAtTime(minutes) : -1;
    if (k >= 0) {
        row.tournamentEntry = k;
        row.No = QString::number(day.tournament.Players[k]);
        row.Crt = QString::number(day.tournament.Carts[k]);
        row.Name = day.tournament.EventName[k].leftJustified(24, u' ', true);
    }
    return row;
}
} // namespace

DayLoader::DayLoader(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
    , m_ledger(data)
{
}

int DayLoader::near(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -2147483647.0, 2147483647.0);
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        return int(below + 1);
    return int(below);
}

std::pair<int, int> DayLoader::ClassRestriction(const SettingsRecord& settings, int weekday, int memberClass)
{
    return BookingRules::classRestriction(settings, weekday, memberClass);
}

DayLoader::DayCount DayLoader::countDay(qint32 date, int maxListed, bool keyByTime)
{
    BookingStore& bookings = m_data.bookings();
    DayCount count;
    if (bookings.count() == 0)
        return count;
    // Each of the date's records is read once; the rows are matched against these copies.
    for (const int number : bookings.ofDate(date)) {
        BookingRecord booking;
        if (!bookings.read(number, booking))
            continue;
        if (booking.isCancelled()) {
            count.cancelled.push_back(booking);
            continue;
        }
        if (int(count.listed.size()) < maxListed)
            count.listed.push_back({{keyByTime ? booking.TeeTime : booking.OrderKey, number}, booking});
        if (booking.Players == 2)
            ++(booking.TeeTime <= 720 ? count.twosomes.morning : count.twosomes.afternoon);
        count.cartsBooked += booking.Carts;
    }
    return count;
}

int DayLoader::reshuffle(qint32 date, std::vector<Listed>& listed, int first, int last, float interval)
{
    std::vector<std::pair<int, int>> moves;
    int t = first;
    for (Listed& entry : listed) {
        if (entry.booking.TeeTime != t) {
            entry.booking.TeeTime = qint16(t);
            moves.emplace_back(entry.entry.RecordNumber, t);
        }
        t = near(float(near(float(t) / interval)) * interval + interval);
        if (t >= last)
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
    day.date = state.SheetDate;
    day.hasTournament = m_data.restrictions().findByDate(day.date, &day.tournament) > 0;
    day.TournamentCarts = day.hasTournament ? day.tournament.totalCarts() : 0;

    const QDate date = Conversions::dateOf(day.date);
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
    int slotRows = hasRows ? std::clamp(near(float(last - first) / interval), 0, MaxRows) : 0;

    DayCount count = countDay(day.date, slotRows, dayFlag == QLatin1String("I"));
    std::vector<Listed>& listed = count.listed;
    state.BookingCount = int(listed.size());
    state.DayCancellations = int(count.cancelled.size());
    state.AmTwosomes = count.twosomes.morning;
    state.PmTwosomes = count.twosomes.afternoon;
    day.cancellations = std::move(count.cancelled);
    day.CartsBooked = count.cartsBooked;

    const qint32 today = Conversions::todayCode(m_clock);
    day.AddedCarts = day.date == today ? m_data.carts().cartsAdded(today) : 0;
    day.freeCarts = settings.CartsAvailable + day.AddedCarts - day.CartsBooked - day.TournamentCarts;

    indexSort(listed, [](const Listed& a, const Listed& b) { return a.entry.Key > b.entry.Key; });
    if (day.randomSort && hasRows)
        day.writeError = reshuffle(day.date, listed, first, last, interval);
    state.DayBookings.clear();
    for (const Listed& entry : listed)
        state.DayBookings.push_back(entry.entry);

    if (day.randomSort)
        slotRows = state.BookingCount;
    state.SlotRows = slotRows;
    if (hasRows)
        buildRows(day, listed, slotRows, memberClass, memberCode);
    return day;
}

void DayLoader::buildRows(DayModel& day, const std::vector<Listed>& listed, int slotRows, int memberClass,
                          int memberCode)
{
    const SettingsRecord& settings = m_data.settings();
    const float interval = settings.TeeInterval;
    int t = near(float(near(float(settings.FirstTeeTime) / interval)) * interval);
    float step = interval;
    if (settings.AlternateGuests == QLatin1String("Y")) {
        // Members and guests take alternate times; the guest entry starts one interval later.
        if (settings.EntryMode == QLatin1String("M") && memberCode == settings.GuestEntryNumber)
            t = near(float(t) + interval);
        if (settings.EntryMode != QLatin1String("C"))
            step = 2 * interval;
    }
    float sum = float(t);
    for (int r = 1; r <= slotRows; ++r) {
        const auto booked =
            std::find_if(listed.begin(), listed.end(), [t](const Listed& entry) { return entry.booking.TeeTime == t; });
        day.rows.push_back(booked != listed.end() ? bookedRow(*booked, settings.GuestEntryNumber)
                                                  : freeRow(t, day, settings, memberClass));
        sum += step;
        t = near(double(sum) + 0.1);
        if (t >= settings.LastTeeTime)
            break;
    }
}
