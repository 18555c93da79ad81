#include "booking/dayloader.h"

#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/indexsort.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
struct Listed
{
    DayBooking entry;
    BookingRecord booking;
};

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

DayRow freeRow(int minutes, const DayModel& day, std::pair<int, int> restriction)
{
    DayRow row;
    row.minutes = minutes;
    row.Time = Conversions::minutesToTime(minutes);
    const int k = day.hasTournament ? day.tournament.entryAtTime(minutes) : -1;
    if (k >= 0) {
        row.tournamentEntry = k;
        row.X = QStringLiteral("T");
        row.No = QString::number(day.tournament.Players[k]);
        row.Crt = QString::number(day.tournament.Carts[k]);
        row.Name = day.tournament.EventName[k].leftJustified(24, u' ', true);
    } else if (restriction.first <= minutes && minutes < restriction.second) {
        row.X = QStringLiteral("R");
    }
    return row;
}
} // namespace

DayLoader::DayLoader(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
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
    if (memberClass < 0 || memberClass > 5)
        return {0, 0};
    const SettingsRecord::WeekdayRestriction& periods = settings.restriction(weekday);
    return {periods[2 * memberClass], periods[2 * memberClass + 1]};
}

DayModel DayLoader::load(SheetState& state, int memberClass, int memberCode)
{
    SettingsRecord& settings = m_data.settings();
    BookingStore& bookings = m_data.bookings();
    DayModel day;
    day.date = state.SheetDate;
    day.hasTournament = m_data.restrictions().findByDate(day.date, &day.tournament) > 0;
    day.TournamentCarts = day.hasTournament ? day.tournament.totalCarts() : 0;

    const QDate date = Conversions::dateOf(day.date);
    day.weekday = date.isValid() ? date.dayOfWeek() % 7 : 0;
    const QString dayFlag = settings.RandomSortDays[day.weekday];
    day.randomSort = dayFlag == QLatin1String("R");

    state.BookingCount = 0;
    state.DayCancellations = 0;
    state.AmTwosomes = 0;
    state.PmTwosomes = 0;
    state.DayBookings.clear();
    if (settings.FirstTeeTime <= 0) {
        settings.FirstTeeTime = 360;
        settings.LastTeeTime = 1079;
    }
    const int first = settings.FirstTeeTime;
    const int last = settings.LastTeeTime;
    const float interval = settings.TeeInterval;
    // An interval of 0, a negative or a damaged one gives a day without rows.
    const bool hasRows = std::isfinite(interval) && interval > 0;
    state.SlotRows = hasRows ? std::clamp(near(float(last - first) / interval), 0, MaxRows) : 0;

    // Each of the date's records is read once; the rows are matched against these copies.
    std::vector<Listed> listed;
    if (bookings.count() > 0) {
        const bool keyByTime = dayFlag == QLatin1String("I");
        for (const int number : bookings.ofDate(day.date)) {
            BookingRecord booking;
            if (!bookings.read(number, booking))
                continue;
            if (booking.isCancelled()) {
                ++state.DayCancellations;
                day.cancellations.push_back(booking);
                continue;
            }
            // Bookings beyond the day's row count are not listed but still count in the figures.
            if (int(listed.size()) < state.SlotRows)
                listed.push_back({{keyByTime ? booking.TeeTime : booking.OrderKey, number}, booking});
            if (booking.Players == 2)
                ++(booking.TeeTime <= 720 ? state.AmTwosomes : state.PmTwosomes);
            day.CartsBooked += booking.Carts;
        }
    }
    state.BookingCount = int(listed.size());

    const qint32 today = Conversions::todayCode(m_clock);
    day.AddedCarts = day.date == today ? m_data.carts().cartsAdded(today) : 0;
    day.freeCarts = settings.CartsAvailable + day.AddedCarts - day.CartsBooked - day.TournamentCarts;

    indexSort(listed, [](const Listed& a, const Listed& b) { return a.entry.Key > b.entry.Key; });

    if (day.randomSort && hasRows) {
        // The day's bookings take the day's times one after another in their sorted order.
        int t = first;
        for (Listed& entry : listed) {
            if (entry.booking.TeeTime != t) {
                entry.booking.TeeTime = qint16(t);
                BookingRecord onFile;
                if (bookings.read(entry.entry.RecordNumber, onFile)) {
                    onFile.TeeTime = qint16(t);
                    bookings.rewrite(entry.entry.RecordNumber, onFile);
                }
            }
            t = near(float(near(float(t) / interval)) * interval + interval);
            if (t >= last)
                break;
        }
    }
    for (const Listed& entry : listed)
        state.DayBookings.push_back(entry.entry);

    if (day.randomSort)
        state.SlotRows = state.BookingCount;
    if (!hasRows)
        return day;

    int t = near(float(near(float(first) / interval)) * interval);
    float step = interval;
    if (settings.AlternateGuests == QLatin1String("Y")) {
        // Members and guests take alternate times; the guest entry starts one interval later.
        if (settings.EntryMode == QLatin1String("M") && memberCode == settings.GuestEntryNumber)
            t = near(float(t) + interval);
        if (settings.EntryMode != QLatin1String("C"))
            step = 2 * interval;
    }
    const std::pair<int, int> restriction = ClassRestriction(settings, day.weekday, memberClass);
    float sum = float(t);
    for (int r = 1; r <= state.SlotRows; ++r) {
        const auto booked =
            std::find_if(listed.begin(), listed.end(), [t](const Listed& entry) { return entry.booking.TeeTime == t; });
        day.rows.push_back(booked != listed.end() ? bookedRow(*booked, settings.GuestEntryNumber)
                                                  : freeRow(t, day, restriction));
        sum += step;
        t = near(double(sum) + 0.1);
        if (t >= last)
            break;
    }
    return day;
}
