/*
 * Implements the club's booking checks as functions of the workstation's settings and one member
 * record. Each check returns std::nullopt to allow, or a Refusal built by the local helpers
 * refusal() and note(). The constructor derives the entry mode once from the EntryMode setting.
 * memberRules(), operatorEntry() and guestEntry() then steer every later check, so the same
 * request can pass at the counter and be refused to a member. applyGrouping() is the only method
 * that changes data, filling a caller's BookingRecord in place. It runs no size or twosome checks
 * of its own, so request() comes before it.
 */
#include "booking/bookingrules.h"

#include "store/conversions.h"
#include "store/restrictionrecord.h"
#include "store/settingsrecord.h"

namespace {
// A text that sorts before "1" counts as empty: names have always been tested that way.
bool isBlank(const QString& text)
{
    return text.trimmed() < QLatin1String("1");
}

// Builds a Refusal in aggregate order. The text defaults to empty, since a beep alone shows none,
// and beeps default to 0.
Refusal refusal(Refusal::Reason reason, Refusal::Shown shown, const QString& text = QString(), int beeps = 0)
{
    return Refusal{reason, shown, text, beeps};
}

Refusal note(Refusal::Reason reason, const QString& text, int beeps = 0)
{
    return refusal(reason, Refusal::Shown::Note, text, beeps);
}
} // namespace

// m_member is a copy while m_settings is only a reference, so the settings record must outlive
// this object. m_mode is fixed here and does not follow later changes to the settings.
BookingRules::BookingRules(const SettingsRecord& settings, const MemberRecord& member)
    : m_settings(settings)
    , m_member(member)
    , m_mode(entryMode(settings))
{
}

// Only the exact texts "C" and "M" choose a mode. Any other value gives MemberLayout, for which
// both memberRules() and operatorEntry() are false.
EntryMode BookingRules::entryMode(const SettingsRecord& settings)
{
    if (settings.EntryMode == QLatin1String("C"))
        return EntryMode::Operator;
    return settings.EntryMode == QLatin1String("M") ? EntryMode::Member : EntryMode::MemberLayout;
}

// The guest entry is recognised only by its member code matching GuestEntryNumber, in every entry
// mode.
bool BookingRules::guestEntry() const
{
    return m_member.MemberCode == m_settings.GuestEntryNumber;
}

// Both bounds are inclusive. With MinLeadDays 1 and MaxLeadDays 7, a date 0 days ahead is refused,
// 1 through 7 are allowed, and 8 is refused.
Verdict BookingRules::leadTime(const SettingsRecord& settings, qint32 today, qint32 date)
{
    const int ahead = Conversions::daysBetween(today, date);
    if (ahead < settings.MinLeadDays || ahead > settings.MaxLeadDays)
        return refusal(Refusal::Reason::LeadTime, Refusal::Shown::Message,
                       QStringLiteral("Exceeds Allowed Lead Times"));
    return std::nullopt;
}

// Each weekday keeps one (start, end) pair per class side by side, so class c reads indices 2c and
// 2c+1; class 3 reads 6 and 7. A class outside 0..5 gets no restriction instead of reading past
// the pairs.
std::pair<int, int> BookingRules::classRestriction(const SettingsRecord& settings, int weekday, int memberClass)
{
    if (memberClass < 0 || memberClass > 5)
        return {0, 0};
    const SettingsRecord::WeekdayRestriction& periods = settings.restriction(weekday);
    return {periods[2 * memberClass], periods[2 * memberClass + 1]};
}

// A tournament entry outranks the class restriction. The restricted period is half-open: with
// (480, 600), time 480 is marked "R" and 600 is not. The (0, 0) of no restriction never matches.
QString BookingRules::mark(const SettingsRecord& settings, const RestrictionRecord* tournament, int weekday,
                           int memberClass, int minutes)
{
    if (tournament && tournament->entryAtTime(minutes) >= 0)
        return QStringLiteral("T");
    const auto [start, end] = classRestriction(settings, weekday, memberClass);
    return start <= minutes && minutes < end ? QStringLiteral("R") : QString();
}

bool BookingRules::isMarked(const QString& mark)
{
    return mark == QLatin1String("T") || mark == QLatin1String("R");
}

// Only the Member mode is held to marks, the guest entry included; the operator and MemberLayout
// may take a marked time.
Verdict BookingRules::time(const QString& mark) const
{
    if (memberRules() && isMarked(mark))
        return note(Refusal::Reason::RestrictedTime, QStringLiteral("Restricted Time"));
    return std::nullopt;
}

// The order of checks decides which refusal is shown. The player count comes first for everyone,
// then the guest name for the guest entry in any mode. Only after that come the member-only rules,
// from which the guest entry is exempt.
Verdict BookingRules::request(const BookingRequest& request, const Twosomes& twosomes) const
{
    if (request.players < 1 || request.players > 4)
        return refusal(Refusal::Reason::PlayerCount, Refusal::Shown::Beep);
    if (guestEntry() && isBlank(request.guestNames[0]))
        return refusal(Refusal::Reason::GuestName, Refusal::Shown::Message, QStringLiteral("Enter a Name"));
    if (!memberRules() || guestEntry())
        return std::nullopt;
    if (request.players == 2 && m_settings.AllowTwosomes == QLatin1String("N"))
        return note(Refusal::Reason::NoTwosomes, QStringLiteral("Sorry, no twosomes allowed"));
    // A single joins a threesome by picking its row and entering the new total 4.
    if (request.players == 1)
        return note(Refusal::Reason::SingleMustJoin, QStringLiteral("Must team up with existing threesome"));
    // Threesomes and foursomes pass without further checks; a twosome is tested against the day's
    // twosome counts the caller supplies.
    if (request.players == 2)
        return twosomeLimit(request.minutes, twosomes);
    return std::nullopt;
}

// The morning runs up to and including 720 minutes. With TwosomesAM 4 and 4 morning twosomes, a
// request at 600 gets the PM note and one at 780 passes unless the afternoon is full as well; when
// both halves are full, any time gets the first note.
Verdict BookingRules::twosomeLimit(int minutes, const Twosomes& twosomes) const
{
    // At or above a limit the limit holds, also after the operator booked past it or it was lowered.
    const bool morningFull = twosomes.morning >= m_settings.TwosomesAM;
    const bool afternoonFull = twosomes.afternoon >= m_settings.TwosomesPM;
    QString text;
    if (morningFull && afternoonFull)
        text = QStringLiteral("No available times for twosomes. Team up with existing twosome");
    else if (minutes <= 720 && morningFull)
        text = QStringLiteral("PM times available for twosomes or team up with existing twosome");
    else if (minutes > 720 && afternoonFull)
        text = QStringLiteral("AM times available for twosomes or team up with existing twosome");
    if (text.isEmpty())
        return std::nullopt;
    return note(Refusal::Reason::TwosomeLimit, text);
}

// Overwrites only the fields each case names on a record the caller prepared. For a change,
// players is the new total, so a join is recognised as a jump from the old count to 4.
Verdict BookingRules::applyGrouping(BookingRecord& record, const BookingRequest& request,
                                    const BookingRecord* before) const
{
    const bool newBooking = before == nullptr;
    const int n = request.players;
    const int old = newBooking ? 0 : before->Players;
    const auto partner = [&request](int i) { return request.partners[i].trimmed(); };
    if (guestEntry()) {
        // A smaller guest group keeps its names; a new or larger one takes the request's.
        if (newBooking || n >= old) {
            record.Player1 = request.guestNames[0].trimmed();
            record.Player2 = request.guestNames[1].trimmed();
            record.Player3 = request.guestNames[2].trimmed();
            record.Player4 = request.guestNames[3].trimmed();
            record.GuestCard1 = request.guestCards[0].trimmed();
            record.GuestCard2 = request.guestCards[1].trimmed();
        }
    } else if (newBooking) {
        record.Player1 = m_member.LastName;
        record.FirstName = m_member.FirstName;
        record.Player2 = partner(0);
        record.Player3 = partner(1);
        record.Player4 = partner(2);
    } else if (n == 4 && old == 2) {
        // A twosome joins a twosome: the joining member and one partner take places 3 and 4.
        record.Player3 = m_member.LastName;
        record.Player4 = partner(2);
    } else if (n == 4 && old == 3) {
        if (memberRules() && m_settings.AllowSingleWithThree == QLatin1String("N"))
            return note(Refusal::Reason::SingleWithThreesome,
                        QStringLiteral("Grouping single with 3-some not allowed!"), 1);
        if (memberRules() || operatorEntry())
            record.Player4 = m_member.LastName;
    } else if (!operatorEntry()) {
        if (record.MemberCode != m_member.MemberCode)
            return refusal(Refusal::Reason::NotOwner, Refusal::Shown::Message,
                           QStringLiteral("Cannot replace other member's tee-time!"), 1);
    } else if (n < old) {
        record.Player1 = m_member.LastName;
        record.FirstName = m_member.FirstName;
        record.Player2 = partner(0);
        record.Player3 = partner(1);
        record.Player4 = partner(2);
    }
    // Counts, date and time always come from the request. Owner class and code are set only for a
    // new booking, so a join or change keeps the group's owner.
    record.Players = qint16(n);
    record.Carts = qint16(request.carts);
    if (newBooking) {
        record.MemberClass = m_member.MemberClass;
        record.MemberCode = m_member.MemberCode;
    }
    record.DateCode = request.date;
    record.TeeTime = qint16(request.minutes);
    record.Status = QString();
    return std::nullopt;
}

// The mark check runs first, so a member is told "Restricted Time" even for their own group on a
// marked time.
Verdict BookingRules::cancel(const BookingRecord& booking, const QString& mark) const
{
    if (const Verdict closed = time(mark))
        return closed;
    // Members cancel only their own groups; the guest entry and the operator cancel any.
    if (memberRules() && !guestEntry() && booking.MemberCode != m_member.MemberCode)
        return note(Refusal::Reason::NotOwnerCancel, QStringLiteral("Cannot cancel other member's tee-time!"), 1);
    return std::nullopt;
}

// More than 2 carts beeps for everyone except the guest entry, in every mode, the operator
// included.
Verdict BookingRules::carts(int carts) const
{
    if (!guestEntry() && carts > 2)
        return refusal(Refusal::Reason::CartLimit, Refusal::Shown::Beep);
    return std::nullopt;
}

// Only a later date is refused; a date before today passes this check.
Verdict BookingRules::cartDay(qint32 today, qint32 date)
{
    if (today < date)
        return refusal(Refusal::Reason::NotToday, Refusal::Shown::Message, QStringLiteral("Not Current Date"));
    return std::nullopt;
}
