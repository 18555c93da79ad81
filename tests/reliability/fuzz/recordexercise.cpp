#include "recordexercise.h"

#include "clubfolder.h"

#include "booking/bookingrules.h"
#include "store/bookingstore.h"
#include "store/indexsort.h"
#include "store/memberindexes.h"

#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Times of a day the rules and marks are asked about, first and last minute included.
constexpr int Minutes[] = {0, 1, 359, 360, 420, 719, 720, 721, 780, 1079, 1439, 1440, -1, 32767};

// Ends the run with the check that failed named, so that a finding says what went wrong.
void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

template <typename Record> QList<Record> wholeRecords(const QByteArray& bytes)
{
    QList<Record> records;
    records.reserve(bytes.size() / Record::Length);
    for (qsizetype at = 0; at + Record::Length <= bytes.size(); at += Record::Length) {
        const QByteArray image = bytes.mid(at, Record::Length);
        const Record record = Record::decode(image);
        // A record read and written back unchanged is the same bytes: a rewrite alters only what
        // was changed, whatever else the record holds.
        require(record.encode() == image, "a record decoded and encoded again is the same bytes");
        records << record;
    }
    return records;
}

// The records of the sound data set an input is put beside, and blank ones, made once: building
// them for every input would cost more than the input's own work.
struct Fixtures
{
    qint32 today = ClubFolder::dayCode(1);
    SettingsRecord settings = ClubFolder::settings();
    QList<MemberRecord> members = ClubFolder::members();
    QList<BookingRecord> bookings{ClubFolder::booking(members[1], ClubFolder::dayCode(5), 480, 2, 1)};
    QList<RestrictionRecord> dated{
        ClubFolder::tournament(ClubFolder::dayCode(5), QStringLiteral("SPRING CUP"), 780, 900, 40, 6)};
    SettingsRecord blankSettings = SettingsRecord::blank();
    BookingRecord blankBooking = BookingRecord::blank();
    RestrictionRecord blankDated = RestrictionRecord::blank();
};

const Fixtures& fixtures()
{
    static const Fixtures made;
    return made;
}

BookingRequest requestAt(qint32 date, int minutes, int players)
{
    BookingRequest request;
    request.date = date;
    request.minutes = minutes;
    request.players = players;
    request.carts = players / 2;
    request.partners = {QStringLiteral("JONES"), QString(), QStringLiteral("BROWN")};
    request.guestNames = {QStringLiteral("VISITOR"), QString(), QString(), QString()};
    return request;
}

// What the tee sheet asks the rules for one member, one record of the day and one tournament.
void askRules(const SettingsRecord& settings, const MemberRecord& member, const BookingRecord& booking,
              const RestrictionRecord& tournament)
{
    const BookingRules rules(settings, member);
    const qint32 today = fixtures().today;
    static_cast<void>(BookingRules::leadTime(settings, today, booking.DateCode));
    static_cast<void>(BookingRules::cartDay(today, booking.DateCode));
    static_cast<void>(rules.carts(booking.Carts));
    const Twosomes twosomes{booking.Players, booking.Carts};
    for (int weekday = 0; weekday < 7; ++weekday) {
        static_cast<void>(BookingRules::classRestriction(settings, weekday, member.MemberClass));
        for (int minutes : Minutes) {
            const QString mark = BookingRules::mark(settings, &tournament, weekday, member.MemberClass, minutes);
            static_cast<void>(rules.time(mark));
            static_cast<void>(rules.cancel(booking, mark));
        }
    }
    for (int players = 0; players <= 5; ++players) {
        const BookingRequest request = requestAt(booking.DateCode, booking.TeeTime, players);
        static_cast<void>(rules.request(request, twosomes));
        BookingRecord fresh = fixtures().blankBooking;
        static_cast<void>(rules.applyGrouping(fresh, request, nullptr));
        BookingRecord joined = booking;
        static_cast<void>(rules.applyGrouping(joined, request, &booking));
    }
}

void exerciseMembers(const QList<MemberRecord>& members)
{
    MemberCodeIndex codes;
    MemberNameIndex names;
    for (int i = 0; i < members.size(); ++i) {
        codes.push_back({qint16(i + 1), members[i].MemberCode});
        MemberNameEntry name;
        name.RecordNumber = qint16(i + 1);
        const QByteArray key = members[i].nameKey();
        std::copy_n(key.constData(), std::min<qsizetype>(key.size(), 5), name.NameKey.begin());
        names.push_back(name);
    }
    sortCodeIndex(codes);
    sortNameIndex(names);
    // Every code on file is found, on a record that holds it.
    for (const MemberRecord& member : members) {
        const int number = findRecordOfCode(codes, member.MemberCode);
        require(number >= 1 && number <= members.size() && members[number - 1].MemberCode == member.MemberCode,
                "every member code is found on a record that holds it");
    }
    // Name order is byte order with the bytes unsigned: letters of the code page above 127 after Z.
    require(std::is_sorted(names.begin(), names.end(),
                           [](const MemberNameEntry& a, const MemberNameEntry& b) {
                               return std::memcmp(a.NameKey.data(), b.NameKey.data(), a.NameKey.size()) < 0;
                           }),
            "the name index is in name order");
}

void exerciseBookings(const QList<BookingRecord>& bookings)
{
    DayIndex index;
    for (int i = 0; i < bookings.size(); ++i)
        index.push_back({qint16(i + 1), bookings[i].DateCode});
    indexSort(index, [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode > b.DateCode; });
    // Every booking is found under its date.
    for (int i = 0; i < bookings.size(); ++i) {
        const auto [first, last] =
            std::equal_range(index.begin(), index.end(), DayIndexEntry{0, bookings[i].DateCode},
                             [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode < b.DateCode; });
        require(std::any_of(first, last, [i](const DayIndexEntry& e) { return e.RecordNumber == i + 1; }),
                "every booking is found under its date");
    }
}
} // namespace

void RecordExercise::run(const QString& fileName, const QByteArray& bytes)
{
    const Fixtures& sound = fixtures();
    SettingsRecord settings = sound.settings;
    QList<MemberRecord> members = sound.members;
    QList<BookingRecord> bookings = sound.bookings;
    QList<RestrictionRecord> dated = sound.dated;

    if (fileName == QLatin1String("tset.txt")) {
        // The file's first record, or a blank one when it is shorter.
        const QList<SettingsRecord> read = wholeRecords<SettingsRecord>(bytes.left(SettingsRecord::Length));
        settings = read.isEmpty() ? sound.blankSettings : read.first();
    } else if (fileName == QLatin1String("members.txt")) {
        members = wholeRecords<MemberRecord>(bytes);
        exerciseMembers(members);
    } else if (fileName == QLatin1String("resbook.txt")) {
        bookings = wholeRecords<BookingRecord>(bytes);
        exerciseBookings(bookings);
    } else if (fileName == QLatin1String("rtimes.txt")) {
        dated = wholeRecords<RestrictionRecord>(bytes);
        for (const RestrictionRecord& record : dated) {
            static_cast<void>(record.totalCarts());
            for (int minutes : Minutes)
                require(record.entryAtTime(minutes) < RestrictionRecord::Entries, "a time falls in one of the entries");
        }
    } else if (fileName == QLatin1String("carts.txt")) {
        for (const CartRecord& carts : wholeRecords<CartRecord>(bytes.left(CartRecord::Length)))
            static_cast<void>(BookingRules::cartDay(sound.today, carts.CartDate));
        return;
    }
    // The rules for the first records of each kind (a bounded number), each beside a record of every
    // other kind: the input's records meet the sound ones in turn.
    if (members.isEmpty())
        return;
    const auto firstOf = [](qsizetype size) { return std::min<qsizetype>(size, 4); };
    const qsizetype rounds = std::max({firstOf(members.size()), firstOf(bookings.size()), firstOf(dated.size())});
    for (qsizetype i = 0; i < rounds; ++i) {
        const BookingRecord& booking = bookings.isEmpty() ? sound.blankBooking : bookings[i % bookings.size()];
        const RestrictionRecord& tournament = dated.isEmpty() ? sound.blankDated : dated[i % dated.size()];
        askRules(settings, members[i % members.size()], booking, tournament);
    }
}
