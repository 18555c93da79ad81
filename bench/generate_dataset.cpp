// Writes a data set of a given size for benchmarks and load tests:
//   generate_dataset <folder> [--members N] [--bookings N] [--days N] [--restrictions N] [--seed N]
// Members get distinct codes; bookings are spread over the days in date order, as a club makes them;
// every restriction record holds one dated entry.
#include "store/conversions.h"
#include "store/dataset.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {
// The settings of one run: each field holds the value used when its flag is absent, and the first
// day is fixed, so two runs with the same seed write the same records.
struct Options
{
    QString folder;
    int members = 32767;
    int bookings = 32767;
    int days = 365;
    int restrictions = 2000;
    quint32 seed = 1;
    QDate firstDay = QDate(2026, 1, 1);
};

// Reads the folder, then flag and value pairs; an unknown flag fails the parse. A value that is
// not a number reads as 0 and is then bounded: "--members 0" gives 1 member, "--bookings 40000"
// gives 32767.
bool parse(const QStringList& args, Options& options)
{
    if (args.size() < 2)
        return false;
    options.folder = args[1];
    // The bound i + 1 < size means a last flag with no value after it is never read.
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const int value = args[i + 1].toInt();
        if (args[i] == "--members")
            options.members = qBound(1, value, 32767);
        else if (args[i] == "--bookings")
            options.bookings = qBound(0, value, 32767);
        else if (args[i] == "--days")
            options.days = qMax(1, value);
        else if (args[i] == "--restrictions")
            options.restrictions = qBound(0, value, 32767);
        else if (args[i] == "--seed")
            options.seed = quint32(value);
        else
            return false;
    }
    return true;
}

// Writes the encoded records back to back; a file that cannot be opened is left as it was, with
// nothing reported.
template <typename Record> void writeAll(const QString& path, const std::vector<Record>& records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const Record& record : records)
        file.write(record.encode());
}

// The draws below use bounded(16) and bounded(8), which must match the lengths of these two
// arrays.
const char* kLastNames[] = {"SMITH",     "JONES",    "BROWN",     "TAYLOR", "WILSON", "CAMPBELL", "STEWART", "THOMSON",
                            "ROBERTSON", "ANDERSON", "MACDONALD", "SCOTT",  "REID",   "MURRAY",   "CLARK",   "ROSS"};
const char* kFirstNames[] = {"JAMES", "MARY", "JOHN", "ANNE", "ROBERT", "MARGARET", "DAVID", "ELIZABETH"};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr, "usage: generate_dataset <folder> [--members N] [--bookings N] [--days N] "
                             "[--restrictions N] [--seed N]\n");
        return 2;
    }
    QDir().mkpath(options.folder);
    const QDir folder(options.folder);
    // A seeded generator, so the same seed gives the same names, classes and bookings.
    QRandomGenerator random(options.seed);

    SettingsRecord settings = SettingsRecord::blank();
    settings.GuestEntryNumber = Conversions::GuestCode;
    settings.ClubName = QStringLiteral("Norvane Golf Club");
    settings.TeeInterval = 7.5f;
    writeAll(folder.filePath(DataSet::SettingsFile), std::vector<SettingsRecord>{settings});

    std::vector<MemberRecord> members;
    MemberRecord guests = MemberRecord::blank();
    guests.MemberCode = Conversions::GuestCode;
    guests.FirstName = QStringLiteral("ALL  ");
    guests.LastName = QStringLiteral("GUESTS");
    guests.MemberClass = 5;
    // The guests record comes first and counts towards --members, so "--members 1" writes only it.
    members.push_back(guests);
    // Codes count up from 1 and skip the guest code, so every code is distinct; the loop ends once
    // the list holds options.members records.
    for (int code = 1; int(members.size()) < options.members; ++code) {
        if (code == Conversions::GuestCode)
            continue;
        MemberRecord member = MemberRecord::blank();
        member.MemberCode = qint16(code);
        // The suffix repeats every 97 codes: codes 1 and 98 drawing the same surname both become,
        // say, SMITH1.
        member.LastName = QLatin1String(kLastNames[random.bounded(16)]) + QString::number(code % 97);
        member.FirstName = QLatin1String(kFirstNames[random.bounded(8)]);
        // bounded(6) gives classes 0 to 5.
        member.MemberClass = qint16(random.bounded(6));
        member.Email = QStringLiteral("member%1@example.org").arg(code);
        members.push_back(member);
    }
    writeAll(folder.filePath(DataSet::MembersFile), members);

    std::vector<BookingRecord> bookings;
    for (int i = 0; i < options.bookings; ++i) {
        // The day grows with i, which keeps the bookings in date order. With 1000 bookings over
        // 365 days, i = 3 gives 1095 / 1000, day 1.
        const int day = int(qint64(i) * options.days / qMax(1, options.bookings));
        const MemberRecord& member = members[random.bounded(int(members.size()))];
        BookingRecord booking = BookingRecord::blank();
        booking.MemberCode = member.MemberCode;
        booking.MemberClass = member.MemberClass;
        booking.DateCode = Conversions::codeOf(options.firstDay.addDays(day));
        // Times step by 7.5 minutes from 360 and restart after 96; the double is truncated on
        // conversion, so i % 96 = 1 gives 367 and i % 96 = 95 gives 1072.
        booking.TeeTime = qint16(360 + (i % 96) * 7.5);
        booking.Players = qint16(1 + random.bounded(4));
        booking.Player1 = member.LastName;
        booking.FirstName = member.FirstName;
        bookings.push_back(booking);
    }
    writeAll(folder.filePath(DataSet::BookingsFile), bookings);

    std::vector<RestrictionRecord> restrictions;
    for (int i = 0; i < options.restrictions; ++i) {
        RestrictionRecord record = RestrictionRecord::blank();
        // Each restriction gets its own day counted from the first day, using only its first
        // entry.
        record.EventDate = Conversions::codeOf(options.firstDay.addDays(i));
        record.EventName[0] = QStringLiteral("TOURNAMENT %1").arg(i);
        record.StartMin[0] = 600;
        record.EndMin[0] = 720;
        record.Players[0] = 32;
        record.Carts[0] = 8;
        restrictions.push_back(record);
    }
    writeAll(folder.filePath(DataSet::RestrictionsFile), restrictions);
    // The carts file is only created, with no records.
    QFile(folder.filePath(DataSet::CartsFile)).open(QIODevice::WriteOnly);
    return 0;
}
