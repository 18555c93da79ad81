#pragma once

#include "booking/teesheet.h"
#include "store/conversions.h"
#include "store/dataset.h"
#include "support/fixedclock.h"
#include "support/recordingfeedback.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A data folder with the club's usual tee-time settings (06:00 to 17:59 every 7.5 minutes, member
// entry, twosomes 2 + 2, 10 carts), a few members and helpers to book and to open the tee sheet.
class BookingFixture
{
public:
    // Friday 1 March 2024; the 5th is a Tuesday.
    static constexpr qint32 Today = 2024 * 420 + 3 * 32 + 1;
    static constexpr qint32 Tuesday = 2024 * 420 + 3 * 32 + 5;
    static constexpr int Smith = 101; // class 0
    static constexpr int Jones = 102; // class 1
    static constexpr int Brown = 103; // class 3
    static constexpr int Guests = Conversions::GuestCode;

    BookingFixture()
        : clock(QDate(2024, 3, 1))
        , data(std::make_unique<DataSet>(folder.path()))
    {
        QVERIFY(folder.isValid());
        QVERIFY(data->open(feedback));
        configure(clubRules);
        addMember(Smith, QStringLiteral("JOHN"), QStringLiteral("SMITH"), 0);
        addMember(Jones, QStringLiteral("MARY"), QStringLiteral("JONES"), 1);
        addMember(Brown, QStringLiteral("PAUL"), QStringLiteral("BROWN"), 3);
    }

    // The club's usual tee-time rules in member entry.
    static void clubRules(SettingsRecord& s)
    {
        s.EntryMode = QStringLiteral("M");
        s.FirstTeeTime = 360;
        s.LastTeeTime = 1079;
        s.TeeInterval = 7.5f;
        s.AllowTwosomes = QStringLiteral("Y");
        s.AllowSingleWithThree = QStringLiteral("Y");
        s.AllowCarts = QStringLiteral("Y");
        s.NamesInFoursome = QStringLiteral("Y");
        s.AlternateGuests = QStringLiteral("N");
        s.TwosomesAM = 2;
        s.TwosomesPM = 2;
        s.CartsAvailable = 10;
        for (QString& flag : s.RandomSortDays)
            flag = QStringLiteral("I");
    }

    // Changes the settings on file; a sheet opened afterwards reads them.
    void configure(const std::function<void(SettingsRecord&)>& change)
    {
        change(data->settings());
        QCOMPARE(data->saveSettings(), 0);
    }

    int addMember(int code, const QString& first, const QString& last, int memberClass)
    {
        MemberRecord m = MemberRecord::blank();
        m.MemberCode = qint16(code);
        m.FirstName = first;
        m.LastName = last;
        m.MemberClass = qint16(memberClass);
        int number = 0;
        data->members().append(m, &number);
        return number;
    }

    MemberRecord member(int code)
    {
        MemberRecord m;
        data->members().findByCode(code, &m);
        return m;
    }

    // Writes a booking straight to the file, as another workstation would have.
    int addBooking(qint32 date, const QString& time, int players, int memberCode, int carts = 0,
                   const QString& status = QString())
    {
        BookingRecord b = BookingRecord::blank();
        const MemberRecord m = member(memberCode);
        b.MemberCode = qint16(memberCode);
        b.MemberClass = m.MemberClass;
        b.DateCode = date;
        b.TeeTime = qint16(Conversions::timeToMinutes(time));
        b.Players = qint16(players);
        b.Carts = qint16(carts);
        b.FirstName = memberCode == Guests ? QString() : m.FirstName;
        b.Player1 = memberCode == Guests ? QStringLiteral("VISITOR") : m.LastName;
        b.Status = status;
        int number = 0;
        data->bookings().add(b, &number);
        return number;
    }

    BookingRecord booking(int number)
    {
        BookingRecord b;
        data->bookings().read(number, b);
        return b;
    }

    // Active bookings of a date at a time.
    int activeAt(qint32 date, const QString& time)
    {
        int count = 0;
        for (const int number : data->bookings().ofDate(date)) {
            const BookingRecord b = booking(number);
            count += !b.isCancelled() && b.TeeTime == Conversions::timeToMinutes(time);
        }
        return count;
    }

    std::unique_ptr<TeeSheet> openSheet(const QString& memberCode, qint32 date = Tuesday)
    {
        auto sheet = std::make_unique<TeeSheet>(*data, clock, feedback);
        sheet->open(memberCode, date);
        return sheet;
    }

    // The grid row showing a time (from 1), 0 when the day lists no such row.
    static int rowOf(const TeeSheet& sheet, const QString& time)
    {
        for (int r = 1; r <= sheet.rowCount(); ++r) {
            if (sheet.row(r).Time == time)
                return r;
        }
        return 0;
    }

    // Picks the row of a time and types the group size, as a member at the sheet does.
    static void pick(TeeSheet& sheet, const QString& time, int players, TeeSheet::PickBy how = TeeSheet::PickBy::Click)
    {
        const int row = rowOf(sheet, time);
        QVERIFY2(row > 0, qPrintable(time));
        sheet.pickRow(row, how);
        sheet.entries().Text1[1] = QString::number(players);
    }

    // The pointer notes shown, the empty ones (hiding the note) left out.
    QStringList notes() const
    {
        QStringList shown;
        for (const QString& note : feedback.notes) {
            if (!note.isEmpty())
                shown << note;
        }
        return shown;
    }

    QTemporaryDir folder;
    FixedClock clock;
    RecordingFeedback feedback;
    std::unique_ptr<DataSet> data;
};
