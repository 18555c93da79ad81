// What booking, changing and cancelling do to the month statistics, the members' reservation counts
// and the day's rows.
#include "bookingfixture.h"

#include "store/settingsstore.h"

class TestCounters : public QObject
{
    Q_OBJECT

private slots:
    void bookingCountsInItsMonth_data();
    void bookingCountsInItsMonth();
    void changeCountsTheDifference();
    void cancelGivesBack_data();
    void cancelGivesBack();
    void cancelByOperatorUsesTheBookingsMember();
    void guestCancelKeepsGuestRounds();
    void memberCannotCancelOthers();
    void cancelOnFreeRowOnlyBeeps();
    void cancelledRowIsFreeAtOnce();
};

namespace {
// The statistics as they stand in tset.txt.
SettingsRecord settingsOnFile(BookingFixture& f)
{
    // A fresh store loads the file, so the checks see what the sheet wrote to disk.
    SettingsStore store;
    store.open(f.data->settingsPath());
    store.load();
    return store.record();
}
} // namespace

void TestCounters::bookingCountsInItsMonth_data()
{
    QTest::addColumn<qint32>("date");
    QTest::addColumn<int>("month");
    // Each row pairs an encoded date with the zero-based month slot its statistics land in: March
    // goes to slot 2 and January to slot 0.
    QTest::newRow("March") << qint32(2024 * 420 + 3 * 32 + 5) << 2;
    QTest::newRow("January") << qint32(2025 * 420 + 1 * 32 + 14) << 0;
}

void TestCounters::bookingCountsInItsMonth()
{
    QFETCH(qint32, date);
    QFETCH(int, month);
    BookingFixture f;
    // Jones (member 102) books two players with one cart. The save adds them to the ladies'
    // players, the month's carts and Jones's rounds, and leaves men and cancellations at zero.
    auto sheet = f.openSheet("102", date);
    BookingFixture::pick(*sheet, "07:00", 2);
    sheet->entries().carts = "1";
    sheet->save();

    const SettingsRecord s = settingsOnFile(f);
    QCOMPARE(s.LadiesPlayers[month], 2);
    QCOMPARE(s.MonthCarts[month], 1);
    QCOMPARE(s.MonthCancellations[month], 0);
    QCOMPARE(s.MenPlayers[month], 0);
    QCOMPARE(f.member(BookingFixture::Jones).Rounds, 1);
}

void TestCounters::changeCountsTheDifference()
{
    BookingFixture f;
    // The men's count starts at 10 so that a decrease stays visible. addBooking adds nothing to
    // the statistics, which is why the cart count can go negative below.
    f.configure([](SettingsRecord& s) { s.MenPlayers[2] = 10; });
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 4, BookingFixture::Smith, 2);
    auto sheet = f.openSheet("101");
    BookingFixture::pick(*sheet, "07:00", 3);
    sheet->entries().carts = "1";
    // Changing 4 players with 2 carts into 3 players with 1 cart adds the differences: MenPlayers
    // is 10 + (3 - 4) = 9 and MonthCarts is 0 + (1 - 2) = -1.
    sheet->save();
    QCOMPARE(f.booking(number).Players, 3);
    const SettingsRecord s = settingsOnFile(f);
    QCOMPARE(s.MenPlayers[2], 9);
    QCOMPARE(s.MonthCarts[2], -1);
    // A change is no new reservation.
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
}

void TestCounters::cancelGivesBack_data()
{
    // Reuses the same dates and month slots.
    bookingCountsInItsMonth_data();
}

void TestCounters::cancelGivesBack()
{
    QFETCH(qint32, date);
    QFETCH(int, month);
    BookingFixture f;
    auto sheet = f.openSheet("102", date);
    BookingFixture::pick(*sheet, "07:00", 2);
    sheet->entries().carts = "1";
    sheet->save();
    // These counts are taken before the cancel. They show that cancelling keeps both the record
    // and its day-index entry.
    const int count = f.data->bookings().count();
    const size_t indexed = f.data->bookings().dayIndex().size();

    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Enter);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    // The booking made above is record 1. Cancelling marks it, returns its two players and one
    // cart, records one cancellation per player (2), and takes back Jones's round.
    QVERIFY(f.booking(1).isCancelled());
    QCOMPARE(f.data->bookings().count(), count);
    QCOMPARE(f.data->bookings().dayIndex().size(), indexed);
    const SettingsRecord s = settingsOnFile(f);
    QCOMPARE(s.LadiesPlayers[month], 0);
    QCOMPARE(s.MonthCarts[month], 0);
    QCOMPARE(s.MonthCancellations[month], 2);
    QCOMPARE(f.member(BookingFixture::Jones).Rounds, 0);
}

void TestCounters::cancelByOperatorUsesTheBookingsMember()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 3, BookingFixture::Jones, 1);
    MemberRecord jones = f.member(BookingFixture::Jones);
    jones.Rounds = 5;
    // Jones's rounds are raised to 5 so that the decrement can be seen.
    f.data->members().write(f.data->members().findByCode(BookingFixture::Jones), jones);

    auto sheet = f.openSheet("101");
    // Enter picks the group without choosing its member: Smith stays the current member.
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Enter);
    QCOMPARE(sheet->state().memberCode, BookingFixture::Smith);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    QVERIFY(f.booking(number).isCancelled());
    // The cancel charges the booking's own member: Jones falls from 5 to 4 and Smith stays at 0.
    // The statistics start at zero because addBooking counts nothing, so three players and one
    // cart go negative and three cancellations are recorded.
    QCOMPARE(f.member(BookingFixture::Jones).Rounds, 4);
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
    const SettingsRecord s = settingsOnFile(f);
    QCOMPARE(s.LadiesPlayers[2], -3);
    QCOMPARE(s.MenPlayers[2], 0);
    QCOMPARE(s.MonthCarts[2], -1);
    QCOMPARE(s.MonthCancellations[2], 3);
}

void TestCounters::guestCancelKeepsGuestRounds()
{
    BookingFixture f;
    const int guests = f.addBooking(BookingFixture::Tuesday, "07:08", 4, BookingFixture::Guests);
    const int jones = f.addBooking(BookingFixture::Tuesday, "07:15", 4, BookingFixture::Jones);
    // The guest entry at the kiosk may cancel any group.
    auto sheet = f.openSheet("999");
    // Click picks the row, and the guest entry then cancels its own group and then Jones's.
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:08"), TeeSheet::PickBy::Click);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:15"), TeeSheet::PickBy::Click);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    QVERIFY(f.booking(guests).isCancelled());
    QVERIFY(f.booking(jones).isCancelled());
    // Guest rounds stay at 0, while Jones's drop below zero because addBooking never raised them.
    // Only four players, not eight, leave ClassBPlayers.
    QCOMPARE(f.member(BookingFixture::Guests).Rounds, 0);
    QCOMPARE(f.member(BookingFixture::Jones).Rounds, -1);
    QCOMPARE(settingsOnFile(f).ClassBPlayers[2], -4);
}

void TestCounters::memberCannotCancelOthers()
{
    BookingFixture f;
    const int number = f.addBooking(BookingFixture::Tuesday, "07:00", 4, BookingFixture::Jones);
    auto sheet = f.openSheet("101");
    sheet->pickRow(BookingFixture::rowOf(*sheet, "07:00"), TeeSheet::PickBy::Click);
    // Even with Yes queued, the cancel is refused. A note is written, the booking stays live, no
    // cancellation is counted and the row keeps its booking.
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    QCOMPARE(f.notes().last(), QStringLiteral("Cannot cancel other member's tee-time!"));
    QVERIFY(!f.booking(number).isCancelled());
    QCOMPARE(settingsOnFile(f).MonthCancellations[2], 0);
    QVERIFY(sheet->row(BookingFixture::rowOf(*sheet, "07:00")).isBooked());
}

void TestCounters::cancelOnFreeRowOnlyBeeps()
{
    BookingFixture f;
    f.addBooking(BookingFixture::Tuesday, "07:00", 4, BookingFixture::Smith);
    auto sheet = f.openSheet("101");
    sheet->cancel(); // nothing picked
    sheet->pickRow(BookingFixture::rowOf(*sheet, "08:00"), TeeSheet::PickBy::Click);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    // The cancel with nothing picked and the one on the free 08:00 row each beep once and change
    // nothing.
    QCOMPARE(f.feedback.beeps, 2);
    QVERIFY(!f.booking(1).isCancelled());
}

void TestCounters::cancelledRowIsFreeAtOnce()
{
    BookingFixture f;
    f.addBooking(BookingFixture::Tuesday, "07:00", 2, BookingFixture::Smith, 2);
    auto sheet = f.openSheet("101");
    const int row = BookingFixture::rowOf(*sheet, "07:00");
    sheet->pickRow(row, TeeSheet::PickBy::Click);
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->cancel();
    // The row keeps its time but loses its players, carts, name and mark at once, and the time
    // entry is cleared.
    const DayRow freed = sheet->row(row);
    QCOMPARE(freed.time, QStringLiteral("07:00"));
    QVERIFY(freed.players.isEmpty() && freed.carts.isEmpty() && freed.name.isEmpty() && freed.mark.isEmpty());
    QCOMPARE(sheet->entries().time, QString());
    // The day's figures wait for the next load.
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("8"));
    QCOMPARE(sheet->state().twosomes.morning, 1);

    // The freed time can be booked at once.
    BookingFixture::pick(*sheet, "07:00", 4);
    // Saving reloads the day. There is now one active 07:00 booking, and the new group holds no
    // carts, so 10 are free. The day shows one cancellation.
    sheet->save();
    QCOMPARE(f.activeAt(BookingFixture::Tuesday, "07:00"), 1);
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("10"));
    QCOMPARE(sheet->state().dayCancellations, 1);
}

QTEST_GUILESS_MAIN(TestCounters)
#include "tst_counters.moc"
