#pragma once

// BookingRules: what the club allows, checked without touching a file or a screen.
//
// A caller (the tee sheet, or any caller without a window) describes a booking as a BookingRequest
// (date code, time in minutes, players, carts, partners' or guests' names) and asks, in this order:
//   leadTime(today, date)           may the member book that date at all;
//   time(mark)                      may the member take a time marked "T" (tournament) or "R" (restricted
//                                   for the member's class); mark(...) gives the mark of a time;
//   request(request, twosomes, ..)  the group size, the guest name, the grouping and twosome limits;
//   applyGrouping(record, ..)       fills the booking record to write (new, join or change), or refuses
//                                   a join or change that is not the member's to make;
//   cancel(booking, mark)           may the member cancel that group.
// Each answers std::nullopt (allowed) or a Refusal carrying the text the system shows and how it has
// always shown it (a beep, a pointer note or a message box). Writing is BookingLedger's business.

#include "store/bookingrecord.h"
#include "store/memberrecord.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>

struct RestrictionRecord;
struct SettingsRecord;

// How a workstation takes bookings, from its EntryMode setting.
enum class EntryMode {
    Operator,    // "C": staff at the counter book for everyone, without the member rules
    Member,      // "M": members book their own times under the rules
    MemberLayout // anything else (settings never saved): the member's sheet without the rules
};

// One booking as a caller asks for it. For a change or a join, players is the group's new total.
struct BookingRequest
{
    qint32 date = 0;
    int minutes = 0;
    int players = 0;
    int carts = 0;
    // Last names of players 2, 3 and 4 of a member's group.
    std::array<QString, 3> partners;
    // A guest group: names of players 1-4 and two card or phone numbers.
    std::array<QString, 4> guestNames;
    std::array<QString, 2> guestCards;
};

// Why a request is refused, and the text to show.
struct Refusal
{
    enum class Reason {
        LeadTime,            // "Exceeds Allowed Lead Times"
        NotToday,            // "Not Current Date" (a cart added to another day)
        RestrictedTime,      // "Restricted Time"
        PlayerCount,         // not 1 to 4 players (a beep)
        GuestName,           // "Enter a Name"
        NoTwosomes,          // "Sorry, no twosomes allowed"
        SingleMustJoin,      // "Must team up with existing threesome"
        TwosomeLimit,        // one of the three twosome-limit notes
        SingleWithThreesome, // "Grouping single with 3-some not allowed!"
        NotOwner,            // "Cannot replace other member's tee-time!"
        NotOwnerCancel,      // "Cannot cancel other member's tee-time!"
        CartLimit,           // more than 2 carts for a member (a beep)
    };
    // How the system shows it: a beep alone, a note at the mouse pointer, or a message box.
    enum class Shown { Beep, Note, Message };

    Reason reason;
    Shown shown;
    QString text;
    // Beeps that go with the note or message.
    int beeps = 0;
};

using Verdict = std::optional<Refusal>;

// The day's open twosomes, up to and including 12:00 and after it.
struct Twosomes
{
    int morning = 0;
    int afternoon = 0;
};

// The rules for one member (or the guest entry) under one workstation's settings.
class BookingRules
{
public:
    BookingRules(const SettingsRecord& settings, const MemberRecord& member);

    static EntryMode entryMode(const SettingsRecord& settings);
    EntryMode mode() const { return m_mode; }
    bool memberRules() const { return m_mode == EntryMode::Member; }
    bool operatorEntry() const { return m_mode == EntryMode::Operator; }
    bool guestEntry() const;

    // How far ahead a member may book: both limits count calendar days from today.
    static Verdict leadTime(const SettingsRecord& settings, qint32 today, qint32 date);
    // The restricted period (start, end) of a member class on weekday 0 (Sunday) .. 6; (0, 0) = none.
    static std::pair<int, int> classRestriction(const SettingsRecord& settings, int weekday, int memberClass);
    // The mark of a free time: "T" inside an entry of the day's tournament (tournament may be null),
    // "R" inside the class's restricted period, else empty.
    static QString mark(const SettingsRecord& settings, const RestrictionRecord* tournament, int weekday,
                        int memberClass, int minutes);
    static bool isMarked(const QString& mark);

    // A time marked "T" or "R" is closed to members under the rules.
    Verdict time(const QString& mark) const;
    // The group itself: size, guest name, grouping and twosome limits (for new bookings and changes
    // alike).
    Verdict request(const BookingRequest& request, const Twosomes& twosomes) const;
    // Fills record for a new booking (before == nullptr) or for a change of before (a join included).
    Verdict applyGrouping(BookingRecord& record, const BookingRequest& request, const BookingRecord* before) const;
    // Members cancel only their own groups; a time marked "T" or "R" is closed to them.
    Verdict cancel(const BookingRecord& booking, const QString& mark) const;
    // Members ask for at most two carts; the guest entry for any number.
    Verdict carts(int carts) const;
    // Carts are added only to today's count.
    static Verdict cartDay(qint32 today, qint32 date);

private:
    Verdict twosomeLimit(int minutes, const Twosomes& twosomes) const;

    const SettingsRecord& m_settings;
    MemberRecord m_member;
    EntryMode m_mode;
};
