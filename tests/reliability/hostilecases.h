/*
 * Builds the list of damaged file contents that the reliability tests and fuzz targets start from,
 * each Case pairing a label, the data file it replaces and the bytes to write there. The helpers
 * take the sound records from ClubFolder, let a lambda alter them and encode the result, so a case
 * differs from a sound file only in the fields it names. Random cases come from fixed seeds, so
 * every call yields the same bytes and a failure can be replayed. all() builds every case afresh,
 * grouped by file: settings, members, bookings, carts, then restrictions.
 */
#pragma once

#include "clubfolder.h"

#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <limits>

// Damaged and hostile contents of each data file: truncated records, random bytes, values no screen
// would write (NaN or tiny or huge tee intervals, a first tee time after the last, negative players,
// dates far outside any calendar, counts at their limits). The tests open each of them; the fuzz
// targets start from them.
namespace HostileCases {

// name labels the case in test output; file is the name the bytes are written under inside the
// club folder, replacing that one file of a sound data set.
struct Case
{
    QString name;
    QString file;
    QByteArray bytes;
};

// Seeded per call, so the same seed and size always give the same bytes; bounded(256) draws 0 to
// 255, and every byte is overwritten, so the uninitialized buffer is never read.
inline QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Starts from the sound settings, applies the change and encodes exactly one record, so only the
// changed fields are hostile.
inline QByteArray settingsWith(const std::function<void(SettingsRecord&)>& change)
{
    SettingsRecord s = ClubFolder::settings();
    change(s);
    return s.encode();
}

inline QByteArray membersWith(const std::function<void(MemberRecord&)>& change)
{
    QList<MemberRecord> members = ClubFolder::members();
    // The loop starts at 1: the first member record is kept as it is and every later one is
    // changed.
    for (int i = 1; i < members.size(); ++i)
        change(members[i]);
    return ClubFolder::encodeAll(members);
}

// Bookings of 5 March, the day every case opens, changed as a case says.
inline QByteArray bookingsWith(const std::function<void(BookingRecord&)>& change, int count = 6)
{
    const QList<MemberRecord> members = ClubFolder::members();
    QList<BookingRecord> bookings;
    for (int i = 0; i < count; ++i) {
        // Members cycle through entries 1 to 4, so members() must hold at least five records; for
        // example i = 5 gives member 2, tee time 420 + 75 = 495 and 2 + 5 % 3 = 4 players.
        BookingRecord b = ClubFolder::booking(members[1 + i % 4], ClubFolder::dayCode(5), 420 + 15 * i, 2 + i % 3);
        change(b);
        bookings << b;
    }
    return ClubFolder::encodeAll(bookings);
}

inline QByteArray restrictionWith(const std::function<void(RestrictionRecord&)>& change)
{
    // Every restriction case starts from this one tournament record on the same day as the
    // bookings.
    RestrictionRecord r = ClubFolder::tournament(ClubFolder::dayCode(5), QStringLiteral("SPRING CUP"), 780, 900, 40, 6);
    change(r);
    return r.encode();
}

inline QByteArray cartsWith(qint16 added, qint32 date)
{
    // Default-constructed, so every field except the two set here keeps its default.
    CartRecord c;
    c.AddedCarts = added;
    c.CartDate = date;
    return c.encode();
}

// The extremes of the 32-bit date codes and 16-bit counts and times the records hold.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr qint32 LongMax = std::numeric_limits<qint32>::max();
constexpr qint32 LongMin = std::numeric_limits<qint32>::min();
constexpr qint16 IntegerMax = std::numeric_limits<qint16>::max();
constexpr qint16 IntegerMin = std::numeric_limits<qint16>::min();

inline QList<Case> all()
{
    QList<Case> cases;
    const QByteArray settings = ClubFolder::settings().encode();
    cases.append({QStringLiteral("tset empty"), QStringLiteral("tset.txt"), QByteArray()});
    cases.append({QStringLiteral("tset half a record"), QStringLiteral("tset.txt"), settings.left(1000)});
    cases.append(
        {QStringLiteral("tset one and a half records"), QStringLiteral("tset.txt"), settings + settings.left(1000)});
    // Exactly one record long, so a length check passes and only the contents are hostile.
    for (quint32 seed : {1u, 2u, 3u})
        cases.append({QString::asprintf("tset random %u", seed), QStringLiteral("tset.txt"),
                      randomBytes(seed, SettingsRecord::Length)});
    // 1e-45f rounds to the smallest positive denormal float; the others cover NaN, both
    // infinities, zero, a negative and values far above or below a sensible step.
    const QList<std::pair<const char*, float>> intervals{
        {"NaN", NaN},        {"infinite", Infinity}, {"-infinite", -Infinity},
        {"tiny", 1e-30f},    {"denormal", 1e-45f},   {"huge", 1e30f},
        {"negative", -7.5f}, {"zero", 0.0f},         {"a thousandth", 0.001f}};
    for (const auto& [name, interval] : intervals) {
        cases.append({QString::asprintf("interval %s", name), QStringLiteral("tset.txt"),
                      settingsWith([interval = interval](SettingsRecord& s) { s.TeeInterval = interval; })});
    }
    cases.append({QStringLiteral("first tee time after the last"), QStringLiteral("tset.txt"),
                  settingsWith([](SettingsRecord& s) {
                      s.FirstTeeTime = 1000;
                      s.LastTeeTime = 400;
                  })});
    cases.append(
        {QStringLiteral("tee times at the limits"), QStringLiteral("tset.txt"), settingsWith([](SettingsRecord& s) {
             s.FirstTeeTime = IntegerMax;
             s.LastTeeTime = IntegerMin;
         })});
    cases.append({QStringLiteral("a day of every minute and beyond"), QStringLiteral("tset.txt"),
                  settingsWith([](SettingsRecord& s) {
                      // At a half-minute step this span holds (32767 − 1) / 0.5 = 65532 steps.
                      s.FirstTeeTime = 1;
                      s.LastTeeTime = IntegerMax;
                      s.TeeInterval = 0.5f;
                  })});
    cases.append(
        {QStringLiteral("negative first tee time"), QStringLiteral("tset.txt"), settingsWith([](SettingsRecord& s) {
             s.FirstTeeTime = -30;
             s.LastTeeTime = 600;
         })});
    cases.append({QStringLiteral("every day random, alternating"), QStringLiteral("tset.txt"),
                  settingsWith([](SettingsRecord& s) {
                      for (QString& flag : s.RandomSortDays)
                          flag = QStringLiteral("R");
                      s.AlternateGuests = QStringLiteral("Y");
                  })});
    cases.append(
        {QStringLiteral("restrictions at the limits"), QStringLiteral("tset.txt"), settingsWith([](SettingsRecord& s) {
             // Even days are filled with the minimum and odd days with the maximum: day 0 gets
             // −32768, day 1 gets 32767.
             for (int day = 0; day < 7; ++day)
                 s.restriction(day).fill(day % 2 ? IntegerMax : IntegerMin);
         })});
    cases.append({QStringLiteral("limits and carts at the largest"), QStringLiteral("tset.txt"),
                  settingsWith([](SettingsRecord& s) {
                      s.TwosomesAM = IntegerMax;
                      s.TwosomesPM = IntegerMin;
                      s.CartsAvailable = IntegerMax;
                      s.GuestEntryNumber = 101;
                  })});
    cases.append({QStringLiteral("operator entry, guest entry of no member"), QStringLiteral("tset.txt"),
                  settingsWith([](SettingsRecord& s) {
                      s.EntryMode = QStringLiteral("C");
                      s.GuestEntryNumber = IntegerMin;
                  })});

    const QByteArray members = ClubFolder::encodeAll(ClubFolder::members());
    cases.append({QStringLiteral("members empty"), QStringLiteral("members.txt"), QByteArray()});
    // With 1487-byte member records this keeps two whole records and 700 bytes of the third.
    cases.append({QStringLiteral("members truncated"), QStringLiteral("members.txt"),
                  members.left(2 * MemberRecord::Length + 700)});
    for (quint32 seed : {4u, 5u})
        cases.append({QString::asprintf("members random %u", seed), QStringLiteral("members.txt"),
                      randomBytes(seed, 3 * MemberRecord::Length + 11)});
    cases.append({QStringLiteral("member codes and classes at the limits"), QStringLiteral("members.txt"),
                  membersWith([](MemberRecord& m) {
                      // Odd codes become the maximum and even ones the minimum; the next line
                      // reads the new code, so code 3 ends with class 32767 and code 2 with class
                      // −1.
                      m.MemberCode = m.MemberCode % 2 ? IntegerMax : IntegerMin;
                      m.MemberClass = m.MemberCode > 0 ? IntegerMax : -1;
                      m.Rounds = IntegerMax;
                  })});
    cases.append(
        {QStringLiteral("every member the same code"), QStringLiteral("members.txt"), membersWith([](MemberRecord& m) {
             // Every member after the first shares one code, so a lookup by code meets duplicates.
             m.MemberCode = 101;
             m.MemberClass = 6;
             m.Rounds = IntegerMin;
         })});

    cases.append({QStringLiteral("bookings truncated"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord&) {}).left(700)});
    for (quint32 seed : {6u, 7u, 8u})
        cases.append({QString::asprintf("bookings random %u", seed), QStringLiteral("resbook.txt"),
                      randomBytes(seed, 40 * BookingRecord::Length)});
    cases.append({QStringLiteral("players and carts at the limits"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord& b) {
                      // Tee times alternate parity (420 even, 435 odd), so bookings alternate: odd
                      // times get the most players and fewest carts, even times the reverse.
                      b.Players = b.TeeTime % 2 ? IntegerMax : IntegerMin;
                      b.Carts = b.TeeTime % 2 ? IntegerMin : IntegerMax;
                      b.OrderKey = IntegerMin;
                  })});
    cases.append({QStringLiteral("negative players"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord& b) { b.Players = -3; })});
    cases.append({QStringLiteral("tee times of no clock"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord& b) { b.TeeTime = b.TeeTime % 2 ? IntegerMax : qint16(-1); })});
    cases.append({QStringLiteral("dates far outside any calendar"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord& b) { b.DateCode = b.TeeTime % 2 ? LongMax : LongMin; })});
    cases.append({QStringLiteral("more bookings at one time than the day has rows"), QStringLiteral("resbook.txt"),
                  bookingsWith([](BookingRecord& b) { b.TeeTime = 480; }, 300)});

    cases.append({QStringLiteral("carts empty"), QStringLiteral("carts.txt"), QByteArray()});
    // Two bytes, shorter than a record that holds a 16-bit count and a 32-bit date.
    cases.append({QStringLiteral("carts short"), QStringLiteral("carts.txt"), QByteArray("\x05\x00", 2)});
    cases.append({QStringLiteral("carts random"), QStringLiteral("carts.txt"), randomBytes(9, 17)});
    cases.append({QStringLiteral("carts at the limits today"), QStringLiteral("carts.txt"),
                  cartsWith(IntegerMax, ClubFolder::dayCode(1))});
    cases.append({QStringLiteral("carts below zero today"), QStringLiteral("carts.txt"),
                  cartsWith(IntegerMin, ClubFolder::dayCode(1))});
    cases.append(
        {QStringLiteral("carts of a date of no calendar"), QStringLiteral("carts.txt"), cartsWith(3, LongMax)});

    cases.append({QStringLiteral("restrictions truncated"), QStringLiteral("rtimes.txt"),
                  restrictionWith([](RestrictionRecord&) {}).left(100)});
    for (quint32 seed : {10u, 11u})
        cases.append({QString::asprintf("restrictions random %u", seed), QStringLiteral("rtimes.txt"),
                      randomBytes(seed, 9 * RestrictionRecord::Length)});
    cases.append({QStringLiteral("entry ending before it starts"), QStringLiteral("rtimes.txt"),
                  restrictionWith([](RestrictionRecord& r) {
                      // Entry 0 ends before it starts; entry 1 starts below zero and runs to the
                      // largest time.
                      r.StartMin[0] = 900;
                      r.EndMin[0] = 780;
                      r.StartMin[1] = -5;
                      r.EndMin[1] = IntegerMax;
                  })});
    cases.append({QStringLiteral("entries covering every minute at the limits"), QStringLiteral("rtimes.txt"),
                  restrictionWith([](RestrictionRecord& r) {
                      // Every entry gets the same extremes, so each slot the record holds is
                      // hostile at once.
                      for (int k = 0; k < RestrictionRecord::Entries; ++k) {
                          r.StartMin[k] = 1;
                          r.EndMin[k] = IntegerMax;
                          r.Players[k] = IntegerMin;
                          r.Carts[k] = IntegerMax;
                          r.SeriesNo[k] = IntegerMin;
                      }
                  })});
    cases.append(
        {QStringLiteral("names of every byte"), QStringLiteral("rtimes.txt"), restrictionWith([](RestrictionRecord& r) {
             // The record is encoded, 96 bytes from offset 20 overwritten, then decoded, so the
             // fields are read back from those raw bytes.
             r.image = r.encode();
             for (int i = 0; i < 96; ++i)
                 r.image[20 + i] = char(i * 3 + 128);
             r = RestrictionRecord::decode(r.image);
         })});
    return cases;
}

} // namespace HostileCases
