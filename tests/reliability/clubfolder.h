#pragma once

#include "store/bookingrecord.h"
#include "store/cartrecord.h"
#include "store/conversions.h"
#include "store/memberrecord.h"
#include "store/restrictionrecord.h"
#include "store/settingsrecord.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>

// A club's files written straight into folders, byte for byte, the way the reliability tests, their
// helper programs and the fuzz targets need them: a workstation's tset.txt and the shared data files.
// The club's "today" is Friday 1 March 2024; its members book in March.
namespace ClubFolder {

inline QDate today()
{
    return QDate(2024, 3, 1);
}

inline qint32 dayCode(int day, int month = 3, int year = 2024)
{
    return Conversions::codeOf(QDate(year, month, day));
}

// Member entry, 06:00 to 17:59 every 7.5 minutes, every grouping allowed, twosome limits that are
// never reached, carts for rent, days in time order; the data files in hostDirectory (blank = the
// program's folder). The access code is one the tests look for in every other file.
inline SettingsRecord settings(const QString& hostDirectory = QString())
{
    SettingsRecord s = SettingsRecord::blank();
    s.AccessCode = QStringLiteral("ZQ7WX3KP");
    s.EntryMode = QStringLiteral("M");
    s.CodeSelection = QStringLiteral("M");
    s.CodeDigits = 3;
    s.HostDirectory = hostDirectory;
    s.GuestEntryNumber = Conversions::GuestCode;
    s.HelpPrompts = QStringLiteral("N");
    s.AlternateGuests = QStringLiteral("N");
    s.ShowRandomTimes = QStringLiteral("N");
    s.FirstTeeTime = 360;
    s.LastTeeTime = 1079;
    s.MinLeadDays = 0;
    s.MaxLeadDays = 60;
    s.CartsAvailable = 20;
    s.TeeInterval = 7.5f;
    for (QString& flag : s.RandomSortDays)
        flag = QStringLiteral("I");
    s.NamesInFoursome = QStringLiteral("Y");
    s.AllowCarts = QStringLiteral("Y");
    s.AllowTwosomes = QStringLiteral("Y");
    s.AllowSingleWithThree = QStringLiteral("Y");
    s.TwosomesAM = 30000;
    s.TwosomesPM = 30000;
    s.ClubName = QStringLiteral("PINE VALLEY LINKS");
    s.HideDesktop = QStringLiteral("N");
    return s;
}

// A card number of sixteen digits made from the member code, so that each one can be looked for.
inline QString cardOf(int code)
{
    return QStringLiteral("4929%1").arg(code * 7919 + 104729, 12, 10, QLatin1Char('0'));
}

inline MemberRecord member(int code, const QString& lastName, int memberClass = 0)
{
    MemberRecord m = MemberRecord::blank();
    m.MemberCode = qint16(code);
    m.LastName = lastName;
    m.FirstName = QStringLiteral("PAT");
    m.MemberClass = qint16(memberClass);
    m.CreditCard = cardOf(code);
    m.Street = QStringLiteral("1 FAIRWAY ROAD");
    return m;
}

inline MemberRecord guests()
{
    MemberRecord g = MemberRecord::blank();
    g.MemberCode = Conversions::GuestCode;
    g.FirstName = QStringLiteral("ALL  ");
    g.LastName = QStringLiteral("GUESTS");
    g.MemberClass = 5;
    return g;
}

inline BookingRecord booking(const MemberRecord& by, qint32 date, int minutes, int players, int carts = 0)
{
    BookingRecord b = BookingRecord::blank();
    b.MemberCode = by.MemberCode;
    b.MemberClass = by.MemberClass;
    b.DateCode = date;
    b.TeeTime = qint16(minutes);
    b.Players = qint16(players);
    b.Carts = qint16(carts);
    b.FirstName = by.FirstName;
    b.Player1 = by.LastName;
    return b;
}

inline RestrictionRecord tournament(qint32 date, const QString& name, int start, int end, int players, int carts)
{
    RestrictionRecord r = RestrictionRecord::blank();
    r.EventDate = date;
    r.EventName[0] = name;
    r.StartMin[0] = qint16(start);
    r.EndMin[0] = qint16(end);
    r.Players[0] = qint16(players);
    r.Carts[0] = qint16(carts);
    return r;
}

template <typename Record> QByteArray encodeAll(const QList<Record>& records)
{
    QByteArray bytes;
    for (const Record& record : records)
        bytes += record.encode();
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes tset.txt into a workstation's program folder.
inline bool writeSettings(const QString& programFolder, const SettingsRecord& s)
{
    return writeFile(QDir(programFolder).filePath(QStringLiteral("tset.txt")), s.encode());
}

// The members of the sound data set, guests first.
inline QList<MemberRecord> members()
{
    return {guests(), member(101, QStringLiteral("SMITH"), 0), member(102, QStringLiteral("JONES"), 1),
            member(103, QStringLiteral("BROWN"), 3), member(104, QStringLiteral("TAYLOR"), 2)};
}

// A sound data set in one folder, settings included: members, bookings on a few days (two of them
// old enough to be purged), a tournament, a cart count of today.
inline bool writeSoundDataSet(const QString& folder)
{
    const QList<MemberRecord> m = members();
    QList<BookingRecord> bookings{booking(m[1], dayCode(20, 2), 480, 4), booking(m[2], dayCode(5), 480, 2, 1),
                                  booking(m[3], dayCode(5), 540, 3, 2),  booking(m[1], dayCode(5), 600, 4),
                                  booking(m[4], dayCode(1), 375, 2),     booking(m[2], dayCode(21, 2), 720, 4)};
    bookings[3].Status = QStringLiteral("C");
    const QList<RestrictionRecord> dated{tournament(dayCode(5), QStringLiteral("SPRING CUP"), 780, 900, 40, 6),
                                         tournament(dayCode(10, 2), QStringLiteral("WINTER OPEN"), 480, 600, 24, 0)};
    CartRecord carts;
    carts.AddedCarts = 2;
    carts.CartDate = dayCode(1);
    const QDir dir(folder);
    return writeSettings(folder, settings()) && writeFile(dir.filePath(QStringLiteral("members.txt")), encodeAll(m)) &&
           writeFile(dir.filePath(QStringLiteral("resbook.txt")), encodeAll(bookings)) &&
           writeFile(dir.filePath(QStringLiteral("rtimes.txt")), encodeAll(dated)) &&
           writeFile(dir.filePath(QStringLiteral("carts.txt")), carts.encode());
}

} // namespace ClubFolder
