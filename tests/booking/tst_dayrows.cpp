// The rows of a day: their times, the booked, free, "T" and "R" rows, and the day's figures.
#include "bookingfixture.h"

#include "booking/dayloader.h"
#include "store/restrictionrecord.h"

#include <cmath>
#include <limits>

class TestDayRows : public QObject
{
    Q_OBJECT

private slots:
    void rowTimes_data();
    void rowTimes();
    void hostileIntervals_data();
    void hostileIntervals();
    void nearRoundsHalfToEven_data();
    void nearRoundsHalfToEven();
    void classRestriction();
    void marks_data();
    void marks();
    void bookedRowTexts();
    void dayFigures();
    void addedCartsCountOnlyToday();
    void randomSortDay();
};

// Rows are numbered from 1. Each case sets the first and last tee minutes, the entry mode, whether
// guests alternate, and whose sheet is opened.
void TestDayRows::rowTimes_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstTimes");
    QTest::addColumn<QString>("lastTime");

    const QStringList everyInterval = {"06:00", "06:08", "06:15", "06:23", "06:30"};
    // The default span gives 96 rows, from 06:00 to 17:53. This matches the 95.87 -> 96 case among
    // the rounding checks.
    QTest::newRow("default day") << 360 << 1079 << "C"
                                 << "N" << BookingFixture::Smith << 96 << everyInterval << "17:53";
    // A start of 365 is off the grid and moves up to the next grid time, 06:08, so the day loses
    // one row and has 95.
    QTest::newRow("start 365 moves to the interval grid")
        << 365 << 1079 << "C"
        << "N" << BookingFixture::Smith << 95 << QStringList{"06:08", "06:16", "06:23", "06:31"} << "17:53";
    // A zero start falls back to the whole default day, and the last time of 600 given with it has
    // no effect.
    QTest::newRow("start 0 gives the default day") << 0 << 600 << "C"
                                                   << "N" << BookingFixture::Smith << 96 << everyInterval << "17:53";
    // With operator entry (C), alternation is ignored and every interval is listed.
    QTest::newRow("alternation, operator entry lists every interval")
        << 360 << 1079 << "C"
        << "Y" << BookingFixture::Guests << 96 << everyInterval << "17:53";
    // With member entry and alternation, members get every second interval from the first: 48 rows
    // ending at 17:45. The guest entry gets the other intervals, starting one step later and
    // ending at 17:53. A blank entry mode gives the guest entry the members' times.
    QTest::newRow("alternation, member entry, member")
        << 360 << 1079 << "M"
        << "Y" << BookingFixture::Smith << 48 << QStringList{"06:00", "06:15", "06:30", "06:45"} << "17:45";
    QTest::newRow("alternation, member entry, guest entry one interval later")
        << 360 << 1079 << "M"
        << "Y" << BookingFixture::Guests << 48 << QStringList{"06:08", "06:23", "06:38", "06:53"} << "17:53";
    QTest::newRow("alternation, blank entry mode, no guest offset")
        << 360 << 1079 << ""
        << "Y" << BookingFixture::Guests << 48 << QStringList{"06:00", "06:15", "06:30"} << "17:45";
}

void TestDayRows::rowTimes()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, entryMode);
    QFETCH(QString, alternate);
    QFETCH(int, member);
    QFETCH(int, rows);
    QFETCH(QStringList, firstTimes);
    QFETCH(QString, lastTime);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.FirstTeeTime = qint16(first);
        s.LastTeeTime = qint16(last);
        s.EntryMode = entryMode;
        s.AlternateGuests = alternate;
    });
    auto sheet = f.openSheet(QString::number(member));
    QCOMPARE(sheet->rowCount(), rows);
    // The ith expected time is row i + 1, and row(rows) is the last row.
    for (int i = 0; i < firstTimes.size(); ++i)
        QCOMPARE(sheet->row(i + 1).time, firstTimes[i]);
    QCOMPARE(sheet->row(rows).time, lastTime);
}

void TestDayRows::hostileIntervals_data()
{
    QTest::addColumn<float>("interval");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("rows");

    // Zero, negative, NaN, infinite and huge intervals, and a start after the end, all give no
    // rows.
    QTest::newRow("zero") << 0.0f << 360 << 1079 << 0;
    QTest::newRow("negative") << -7.5f << 360 << 1079 << 0;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 360 << 1079 << 0;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 360 << 1079 << 0;
    QTest::newRow("huge") << 1e30f << 360 << 1079 << 0;
    QTest::newRow("first after last") << 7.5f << 1079 << 360 << 0;
    // Half a minute would give 2876 rows; a day never has more rows than minutes.
    QTest::newRow("half a minute, capped") << 0.5f << 1 << 1439 << DayLoader::MaxRows;
    // A tiny interval is capped in the same way.
    QTest::newRow("tiny, capped") << 1e-6f << 360 << 1079 << DayLoader::MaxRows;
}

void TestDayRows::hostileIntervals()
{
    QFETCH(float, interval);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, rows);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.TeeInterval = interval;
        s.FirstTeeTime = qint16(first);
        s.LastTeeTime = qint16(last);
    });
    // Whatever the row count, this two-player, one-cart booking must still yield one morning
    // twosome and 10 - 1 = 9 free carts.
    f.addBooking(BookingFixture::Tuesday, "07:00", 2, BookingFixture::Smith, 1);
    auto sheet = f.openSheet("101");
    QCOMPARE(sheet->rowCount(), rows);
    // The day's figures are counted even when no row can be listed.
    QCOMPARE(sheet->state().twosomes.morning, 1);
    QCOMPARE(sheet->day().freeCarts, 9);
}

void TestDayRows::nearRoundsHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // Exact halves go to the even neighbour: 367.5 up to 368, 382.5 down to 382, -2.5 to -2 and
    // -3.5 to -4. Other values go to the nearest integer.
    QTest::newRow("367.5 to 368") << 367.5 << 368;
    QTest::newRow("382.5 to 382") << 382.5 << 382;
    QTest::newRow("95.87 to 96") << 95.87 << 96;
    QTest::newRow("-2.5 to -2") << -2.5 << -2;
    QTest::newRow("-3.5 to -4") << -3.5 << -4;
    QTest::newRow("0.4 to 0") << 0.4 << 0;
}

void TestDayRows::nearRoundsHalfToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(DayLoader::near(value), rounded);
}

void TestDayRows::classRestriction()
{
    SettingsRecord s = SettingsRecord::blank();
    s.RestrictTue[2] = 480; // class 1 from 08:00
    s.RestrictTue[3] = 540; // to 09:00
    s.RestrictSat[10] = 700;
    s.RestrictSat[11] = 720;
    // Each weekday's array holds two minutes per class, with the start at index 2 x class and the
    // end at 2 x class + 1. Class 1 on day 2 reads indexes 2 and 3, and class 5 on day 6 reads 10
    // and 11. Class 0 (unset here) and class 7 both give (0, 0).
    QCOMPARE(BookingRules::classRestriction(s, 2, 1), std::make_pair(480, 540));
    QCOMPARE(BookingRules::classRestriction(s, 6, 5), std::make_pair(700, 720));
    QCOMPARE(BookingRules::classRestriction(s, 2, 0), std::make_pair(0, 0));
    QCOMPARE(BookingRules::classRestriction(s, 2, 7), std::make_pair(0, 0));
}

void TestDayRows::marks_data()
{
    QTest::addColumn<QString>("entryMode");
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("name");

    // Tournament names are shown padded to 24 characters.
    const QString cup = QStringLiteral("SPRING CUP").leftJustified(24);
    // Smith is class 0, restricted 08:00-09:00 on Tuesdays; the cup runs 08:30-10:00.
    QTest::newRow("before the restriction") << "M" << BookingFixture::Smith << "07:53"
                                            << ""
                                            << "";
    // A restriction covers its start minute but not its end minute, so 08:00 is marked R.
    QTest::newRow("restriction start is inside") << "M" << BookingFixture::Smith << "08:00"
                                                 << "R"
                                                 << "";
    QTest::newRow("booked row is never marked") << "M" << BookingFixture::Smith << "08:15"
                                                << ""
                                                << "JONES MARY   ";
    // Where the cup overlaps Smith's restriction, T is shown instead of R. The cup's own end at
    // 10:00 is outside it, just as the restriction's end is.
    QTest::newRow("tournament wins over restriction") << "M" << BookingFixture::Smith << "08:30"
                                                      << "T" << cup;
    QTest::newRow("restriction end is outside") << "M" << BookingFixture::Smith << "09:00"
                                                << "T" << cup;
    QTest::newRow("tournament end is outside") << "M" << BookingFixture::Smith << "10:00"
                                               << ""
                                               << "";
    // R applies only to the class the restriction is set for. Jones sees nothing at 08:00 but sees
    // the cup at 08:38, and the operator sees it at 09:53.
    QTest::newRow("other class sees no R") << "M" << BookingFixture::Jones << "08:00"
                                           << ""
                                           << "";
    QTest::newRow("other class sees the T") << "M" << BookingFixture::Jones << "08:38"
                                            << "T" << cup;
    QTest::newRow("operator sees the T") << "C" << BookingFixture::Guests << "09:53"
                                         << "T" << cup;
}

void TestDayRows::marks()
{
    QFETCH(QString, entryMode);
    QFETCH(int, member);
    QFETCH(QString, time);
    QFETCH(QString, x);
    QFETCH(QString, name);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.EntryMode = entryMode;
        s.RestrictTue[0] = 480;
        s.RestrictTue[1] = 540;
    });
    RestrictionRecord cup = RestrictionRecord::blank();
    cup.EventDate = BookingFixture::Tuesday;
    // The cup's first entry runs from 510 to 600 minutes with 8 players and 4 carts. A T row shows
    // these counts in place of a booking's.
    cup.StartMin[0] = 510;
    cup.EndMin[0] = 600;
    cup.Players[0] = 8;
    cup.Carts[0] = 4;
    cup.EventName[0] = QStringLiteral("SPRING CUP");
    QCOMPARE(f.data->restrictions().append(cup), 0);
    // Jones's booking at 08:15 lies inside Smith's restriction but before the cup. Its row shows
    // the name and no mark.
    f.addBooking(BookingFixture::Tuesday, "08:15", 4, BookingFixture::Jones);

    auto sheet = f.openSheet(QString::number(member));
    const DayRow row = sheet->row(BookingFixture::rowOf(*sheet, time));
    QCOMPARE(row.mark, x);
    QCOMPARE(row.name, name);
    if (x == QLatin1String("T")) {
        QCOMPARE(row.players, QStringLiteral("8"));
        QCOMPARE(row.carts, QStringLiteral("4"));
    }
}

void TestDayRows::bookedRowTexts()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    // On the operator's sheet, Smith's group has three players and no cart, and a guest group has
    // two players with two carts.
    const int member = f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Smith, 0);
    BookingRecord b = f.booking(member);
    b.Player2 = QStringLiteral("GREEN");
    b.Player3 = QStringLiteral("WHITE");
    f.data->bookings().rewrite(member, b);
    const int guests = f.addBooking(BookingFixture::Tuesday, "07:08", 2, BookingFixture::Guests, 2);
    b = f.booking(guests);
    b.Player2 = QStringLiteral("FRIEND");
    f.data->bookings().rewrite(guests, b);

    auto sheet = f.openSheet(QString());
    const DayRow m = sheet->row(BookingFixture::rowOf(*sheet, "07:00"));
    QCOMPARE(m.players, QStringLiteral("3"));
    QCOMPARE(m.carts, QStringLiteral(" "));
    // A cart count of 0 shows as a single blank. A member row starts with surname and first name,
    // a guest row with Player1, and the extra players follow.
    QCOMPARE(m.name, QStringLiteral("SMITH JOHN GREEN WHITE "));
    // The row carries the booking's record number, and the guest row carries the guest flag.
    QCOMPARE(m.bookingRecord, member);
    const DayRow g = sheet->row(BookingFixture::rowOf(*sheet, "07:08"));
    QCOMPARE(g.carts, QStringLiteral("2"));
    QCOMPARE(g.name, QStringLiteral("VISITOR FRIEND  "));
    QVERIFY(g.guestBooking);
}

void TestDayRows::dayFigures()
{
    BookingFixture f;
    RestrictionRecord league = RestrictionRecord::blank();
    league.EventDate = BookingFixture::Tuesday;
    league.Carts = {1, 0, 2, 0}; // entries without a start still hold their carts
    league.StartMin[0] = 900;
    league.EndMin[0] = 960;
    f.data->restrictions().append(league);
    f.addBooking(BookingFixture::Tuesday, "12:00", 2, BookingFixture::Smith, 1); // a morning twosome
    f.addBooking(BookingFixture::Tuesday, "12:08", 2, BookingFixture::Jones, 2); // an afternoon one
    f.addBooking(BookingFixture::Tuesday, "06:05", 2, BookingFixture::Brown, 1); // not on any row
    // Smith's cancelled 07:00 group (status C) counts only as a cancellation, and the next day's
    // booking does not count at all.
    f.addBooking(BookingFixture::Tuesday, "07:00", 4, BookingFixture::Smith, 0, "C");
    f.addBooking(BookingFixture::Tuesday + 1, "07:00", 2, BookingFixture::Smith, 2);

    auto sheet = f.openSheet("101");
    const SheetState& state = sheet->state();
    // bookingCount 3 covers the three live Tuesday bookings, including the off-row 06:05 one. That
    // booking's cart also counts, so cartsBooked is 1 + 2 + 1 = 4, and 06:05 and 12:00 make the
    // two morning twosomes.
    QCOMPARE(state.bookingCount, 3);
    QCOMPARE(state.dayCancellations, 1);
    QCOMPARE(state.twosomes.morning, 2);
    QCOMPARE(state.twosomes.afternoon, 1);
    QCOMPARE(sheet->day().tournamentCarts, 3);
    QCOMPARE(sheet->day().cartsBooked, 4);
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("3")); // 10 - 4 - 3
    QCOMPARE(int(sheet->day().cancellations.size()), 1);
    // rowOf returns 0 for a time that has no row.
    QCOMPARE(BookingFixture::rowOf(*sheet, "06:05"), 0);
}

void TestDayRows::addedCartsCountOnlyToday()
{
    BookingFixture f;
    f.data->carts().addCart(BookingFixture::Today);
    f.data->carts().addCart(BookingFixture::Today);
    // The added carts raise today's figure to 10 + 2 = 12 but leave another day's figure alone.
    QCOMPARE(f.openSheet("101", BookingFixture::Today)->entries().freeCarts, QStringLiteral("12"));
    QCOMPARE(f.openSheet("101", BookingFixture::Tuesday)->entries().freeCarts, QStringLiteral("10"));
}

void TestDayRows::randomSortDay()
{
    BookingFixture f;
    // With random sort set for day 2, the Tuesday sheet lists only booked rows, so an empty day
    // has none.
    f.configure([](SettingsRecord& s) { s.RandomSortDays[2] = QStringLiteral("R"); });
    QCOMPARE(f.openSheet("101")->rowCount(), 0);

    // The bookings are added out of time order.
    const int first = f.addBooking(BookingFixture::Tuesday, "09:00", 4, BookingFixture::Smith);
    const int second = f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Jones);
    const int third = f.addBooking(BookingFixture::Tuesday, "10:00", 2, BookingFixture::Brown);
    auto sheet = f.openSheet("101");
    // Equal ordering keys keep the day-index order; the bookings take the day's first times.
    QCOMPARE(sheet->rowCount(), 3);
    // Opening the sheet rewrites their tee times in the file to the first three grid times, 360,
    // 368 and 375, in the order they were added. Rows 1 to 3 follow the same order.
    QCOMPARE(f.booking(first).TeeTime, 360);
    QCOMPARE(f.booking(second).TeeTime, 368);
    QCOMPARE(f.booking(third).TeeTime, 375);
    QCOMPARE(sheet->row(1).bookingRecord, first);
    QCOMPARE(sheet->row(2).bookingRecord, second);
    QCOMPARE(sheet->row(3).bookingRecord, third);
}

QTEST_GUILESS_MAIN(TestDayRows)
#include "tst_dayrows.moc"
