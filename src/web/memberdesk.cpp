/*
 * Carries out a signed-in member's web actions against the shared data set, reusing the booking
 * layer. Each action first looks up the member and reloads the settings from file. It builds the
 * day through DayLoader, as a workstation would. book and cancel then check BookingRules and the
 * lead-time window before writing through BookingLedger. Results come back as an Outcome with a
 * message: ownership refusals become Forbidden, and a stale ledger write asks the member to look
 * at the day again. coming reads only the record range that the day index lists from today onward.
 */
#include "web/memberdesk.h"

#include "booking/bookingledger.h"
#include "booking/bookingrules.h"
#include "booking/dayloader.h"
#include "booking/leadtimegate.h"
#include "booking/sheetstate.h"
#include "store/blockreader.h"
#include "store/clock.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "store/memberrecord.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>

namespace {
// A free time booked by someone else since the member's page showed it: the answer the kiosk gives
// when its sheet was shown before that booking.
const QString TimeReserved = QStringLiteral("Time Reserved!");
// Given when the ledger reports the row stale, and when a booked row the member saw has changed
// since the page showed it.
const QString ChangedMeanwhile = QStringLiteral("This tee time changed meanwhile. Please look at the day again.");

// Joins the trimmed names in record order (Player1, FirstName, then Player2 to Player4) and drops
// empty ones. Example: "SMITH", "", "JONES" gives "SMITH JONES".
QString bookingNames(const BookingRecord& b)
{
    QStringList names{b.Player1.trimmed(), b.FirstName.trimmed(), b.Player2.trimmed(), b.Player3.trimmed(),
                      b.Player4.trimmed()};
    names.removeAll(QString());
    return names.join(u' ');
}

QString longDate(qint32 date)
{
    // Uses one fixed English format whatever the system locale is: full weekday, short month,
    // two-digit day and four-digit year.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(Conversions::dateOf(date), QStringLiteral("dddd, MMM dd, yyyy"));
}

MemberDesk::Result refused(const Refusal& refusal)
{
    // Both ownership reasons, for booking and for cancelling, become Forbidden; every other reason
    // is Refused.
    const bool notOwner =
        refusal.reason == Refusal::Reason::NotOwner || refusal.reason == Refusal::Reason::NotOwnerCancel;
    // A refusal the kiosk gives with a beep alone has no text: the page still says what happened.
    QString text = refusal.text;
    if (text.isEmpty())
        text = refusal.reason == Refusal::Reason::PlayerCount ? QStringLiteral("Choose 1 to 4 players.")
                                                              : QStringLiteral("Not allowed.");
    return {notOwner ? MemberDesk::Outcome::Forbidden : MemberDesk::Outcome::Refused, text};
}

MemberDesk::Result fromLedger(const LedgerResult& result)
{
    switch (result.outcome) {
    case LedgerResult::Outcome::Done:
        break;
    case LedgerResult::Outcome::Refused:
    case LedgerResult::Outcome::WriteError:
        return {MemberDesk::Outcome::Refused, result.message};
    case LedgerResult::Outcome::Stale:
        return {MemberDesk::Outcome::Refused, ChangedMeanwhile};
    }
    return {MemberDesk::Outcome::Done, QString()};
}
} // namespace

MemberDesk::MemberDesk(DataSet& data, const Clock& clock)
    : m_data(data)
    , m_clock(clock)
{
}

qint32 MemberDesk::today() const
{
    return Conversions::todayCode(m_clock);
}

bool MemberDesk::findMember(int memberCode, MemberRecord& member)
{
    // Codes of zero or below and the guests' code are rejected before any lookup; a lookup that
    // returns 0 means the member was not found.
    return memberCode > 0 && memberCode != Conversions::GuestCode &&
           m_data.members().findByCode(memberCode, &member) != 0;
}

QString MemberDesk::memberName(int memberCode)
{
    MemberRecord member;
    if (!findMember(memberCode, member))
        return QString();
    // The outer trim removes the joining space when either name is blank.
    return (member.FirstName.trimmed() + u' ' + member.LastName.trimmed()).trimmed();
}

std::vector<qint32> MemberDesk::bookableDays()
{
    // Re-read so that lead-day changes saved elsewhere apply at once.
    m_data.reloadSettings();
    const SettingsRecord& s = m_data.settings();
    const QDate first = m_clock.today();
    std::vector<qint32> days;
    // Days run from MinLeadDays (never earlier than today) to MaxLeadDays, at most 366 days ahead.
    // With 0 and 7 that is today and the next seven days, eight codes in all. A MaxLeadDays below
    // the start gives no days.
    for (int ahead = std::max<int>(0, s.MinLeadDays); ahead <= s.MaxLeadDays && ahead <= 366; ++ahead)
        days.push_back(Conversions::codeOf(first.addDays(ahead)));
    return days;
}

QString MemberDesk::leadTimeRefusal(qint32 date)
{
    // Judged against today's code from the clock and the settings as last loaded; load, cancel and
    // coming each reload them before calling this.
    switch (LeadTimeGate::check(m_data.settings(), today(), date)) {
    case LeadTimeGate::Verdict::Open:
        return QString();
    case LeadTimeGate::Verdict::NoRecords:
        return QStringLiteral("No Records Available");
    case LeadTimeGate::Verdict::ExceedsLeadTimes:
        break;
    }
    return QStringLiteral("Exceeds Allowed Lead Times");
}

MemberDesk::Day MemberDesk::load(const MemberRecord& member, qint32 date, SheetState& state)
{
    // The settings as they are on file now: the day is built as a workstation opening it would.
    m_data.reloadSettings();
    Day day;
    day.refusal = leadTimeRefusal(date);
    // A date outside the window returns only the refusal: the model stays empty and state is not
    // filled.
    if (!day.refusal.isEmpty())
        return day;
    state.date = date;
    state.memberCode = member.MemberCode;
    // The state this fills carries the day's figures, such as the twosome count that book later
    // hands to the rules.
    day.model = DayLoader(m_data, m_clock, DayLoader::Cancellations::Counted)
                    .load(state, member.MemberClass, member.MemberCode);
    // Carts are shown only when the settings' AllowCarts is exactly "Y".
    day.cartsShown = m_data.settings().AllowCarts == QLatin1String("Y");
    return day;
}

MemberDesk::Day MemberDesk::day(int memberCode, qint32 date)
{
    MemberRecord member;
    // An unknown member gets a Day holding only this refusal, the same shape that load returns for
    // a closed date.
    if (!findMember(memberCode, member))
        return Day{QStringLiteral("Membership Number Not Found"), {}, false};
    SheetState state;
    return load(member, date, state);
}

MemberDesk::Result MemberDesk::book(int memberCode, const Request& wanted)
{
    MemberRecord member;
    if (!findMember(memberCode, member))
        return {Outcome::Forbidden, QStringLiteral("Membership Number Not Found")};
    SheetState state;
    // The day is loaded again here instead of trusting the page, so every check below sees the
    // sheet as it is on file now.
    const Day day = load(member, wanted.date, state);
    if (!day.refusal.isEmpty())
        return {Outcome::Refused, day.refusal};
    // The row is found by its minutes. A time the loaded day does not have is NotFound.
    const auto row = std::find_if(day.model.rows.begin(), day.model.rows.end(),
                                  [&](const DayRow& r) { return r.minutes == wanted.minutes; });
    if (row == day.model.rows.end())
        return {Outcome::NotFound,
                QStringLiteral("There is no tee time at ") + Conversions::minutesToTime(wanted.minutes)};
    // The member decided on the row as the page showed it, as on a kiosk's sheet until it is saved.
    if (row->bookingRecord != wanted.seenBooking || (row->isBooked() && row->booking.Players != wanted.seenPlayers))
        return {Outcome::Refused, wanted.seenBooking == 0 ? TimeReserved : ChangedMeanwhile};

    // The row's mark decides first whether the time can be booked at all; only after that is the
    // request itself checked.
    const BookingRules rules(m_data.settings(), member);
    if (const Verdict closed = rules.time(row->mark))
        return refused(*closed);
    BookingRequest request;
    request.date = wanted.date;
    request.minutes = wanted.minutes;
    request.players = wanted.players;
    request.carts = wanted.carts;
    // Partner names are trimmed and upper-cased before the rules see them.
    for (size_t i = 0; i < 3; ++i)
        request.partners[i] = wanted.partners[i].trimmed().toUpper();
    // As at the kiosk, carts beyond a member's two, or on a day without free carts, are dropped.
    const bool cartsDropped = request.carts > 0 && (rules.carts(request.carts) || day.model.freeCarts == 0);
    if (cartsDropped)
        request.carts = 0;
    // state.twosomes comes from the load above, so the rules count the day as it stands on file.
    if (const Verdict refusal = rules.request(request, state.twosomes))
        return refused(*refusal);

    BookingLedger ledger(m_data);
    LedgerResult written;
    // A free row becomes a new record built from a blank one. A booked row, whether the member's
    // own or one being joined, is changed from a copy of its booking, with the original passed to
    // the grouping and the ledger.
    if (!row->isBooked()) {
        BookingRecord record = BookingRecord::blank();
        if (const Verdict refusal = rules.applyGrouping(record, request, nullptr))
            return refused(*refusal);
        written = ledger.add(record);
    } else {
        BookingRecord record = row->booking;
        if (const Verdict refusal = rules.applyGrouping(record, request, &row->booking))
            return refused(*refusal);
        // The ledger gets the record number and the booking as it was read; its Stale outcome
        // becomes ChangedMeanwhile.
        written = ledger.change(row->bookingRecord, row->booking, record, member.MemberClass);
    }
    Result result = fromLedger(written);
    if (result.outcome != Outcome::Done)
        return result;
    result.message = QStringLiteral("Booked: ") + longDate(wanted.date) + QStringLiteral(" at ") +
                     Conversions::minutesToTime(wanted.minutes) + u'.';
    // The booking still succeeds; only the note tells the member that the carts were dropped.
    if (cartsDropped)
        result.message += QStringLiteral(" Without carts: members may take at most 2, and only while carts are free.");
    return result;
}

MemberDesk::Result MemberDesk::cancel(int memberCode, int recordNumber)
{
    MemberRecord member;
    if (!findMember(memberCode, member))
        return {Outcome::Forbidden, QStringLiteral("Membership Number Not Found")};
    BookingRecord booking;
    // A record number of zero or below, an unreadable record or one already cancelled is NotFound,
    // so cancelling twice gives the same answer.
    if (recordNumber <= 0 || !m_data.bookings().read(recordNumber, booking) || booking.isCancelled())
        return {Outcome::NotFound, QStringLiteral("There is no such booking.")};
    m_data.reloadSettings();
    const BookingRules rules(m_data.settings(), member);
    // A booked time carries no mark; the ownership rule decides.
    if (const Verdict refusal = rules.cancel(booking, QString()))
        return refused(*refusal);
    // Ownership is checked before the lead-time window, so another member's booking is Forbidden
    // even on a closed date.
    if (const QString refusal = leadTimeRefusal(booking.DateCode); !refusal.isEmpty())
        return {Outcome::Refused, refusal};
    Result result = fromLedger(BookingLedger(m_data).cancel(recordNumber, booking));
    if (result.outcome == Outcome::Done)
        result.message = QStringLiteral("Cancelled: ") + longDate(booking.DateCode) + QStringLiteral(" at ") +
                         Conversions::minutesToTime(booking.TeeTime) + u'.';
    return result;
}

std::vector<MemberDesk::Booking> MemberDesk::coming(int memberCode)
{
    m_data.reloadSettings();
    BookingStore& bookings = m_data.bookings();
    // The store is refreshed before its day index is read.
    bookings.refresh();
    const DayIndex& index = bookings.dayIndex();
    // lower_bound relies on the index being ordered by date code; first is the first entry dated
    // today or later.
    const auto first = std::lower_bound(index.begin(), index.end(), today(),
                                        [](const DayIndexEntry& e, qint32 date) { return e.DateCode < date; });
    // The coming days' records, read in blocks over the stretch of the file that holds them; only the
    // member's own are decoded.
    std::vector<bool> coming;
    // low starts above any record number and high starts at 0, so with no coming entries low stays
    // above high.
    int low = RecordFile::MaxRecords + 1;
    int high = 0;
    for (auto it = first; it != index.end(); ++it) {
        const int number = it->RecordNumber;
        // coming works as a bitmap indexed by record number, grown to fit the highest number seen.
        if (number >= int(coming.size()))
            coming.resize(size_t(number) + 1, false);
        coming[size_t(number)] = true;
        low = std::min(low, number);
        high = std::max(high, number);
    }
    std::vector<Booking> found;
    forEachRecord(bookings.file(), low, high, [&](int number, const char* bytes) {
        // Records outside the coming set are skipped, and so is any record whose first two bytes,
        // read little-endian, are not the member's code; these are skipped before a full decode.
        if (!coming[size_t(number)] || qFromLittleEndian<qint16>(bytes) != memberCode)
            return true;
        const BookingRecord b = BookingRecord::decode(QByteArray(bytes, BookingRecord::Length));
        // Cancelled bookings and any dated before today are left out; cancellable is set by the
        // same lead-time check that cancel applies.
        if (!b.isCancelled() && b.DateCode >= today())
            found.push_back({number, b.DateCode, b.TeeTime, b.Players, b.Carts, bookingNames(b),
                             leadTimeRefusal(b.DateCode).isEmpty()});
        return true;
    });
    // stable_sort keeps file order among bookings that share a date and minute.
    std::stable_sort(found.begin(), found.end(), [](const Booking& a, const Booking& b) {
        return a.date != b.date ? a.date < b.date : a.minutes < b.minutes;
    });
    return found;
}
