// The booking rules and the ledger as a caller without a window uses them: a member code, a date
// code, a time in minutes and a group, checked by the rules and written by the ledger.
#include "bookingfixture.h"

#include "booking/bookingledger.h"
#include "booking/bookingrules.h"
#include "store/fileerror.h"

#include <QFile>

class TestBookingLedger : public QObject
{
    Q_OBJECT

private slots:
    void leadTime_data();
    void leadTime();
    void requests_data();
    void requests();
    void marks();
    void bookWithoutWindow();
    void sameTimeIsRefused();
    void changeFromAnOldViewIsStale();
    void cancelTakesOnlyTheGroupShown();
    void moveTimesRewritesOnlyTheTime();
    void fullFileIsAWriteError();
};

namespace {
constexpr qint32 Tuesday = BookingFixture::Tuesday;

// Builds a request for the fixture's Tuesday; minutes count from midnight, so 540 is 09:00 and 780
// is 13:00.
BookingRequest group(int minutes, int players, int carts = 0)
{
    BookingRequest request;
    request.date = Tuesday;
    request.minutes = minutes;
    request.players = players;
    request.carts = carts;
    return request;
}

QString text(const Verdict& verdict)
{
    // Maps an empty verdict to "allowed" and a set one to its text, so each data row compares a
    // single string.
    return verdict ? verdict->text : QStringLiteral("allowed");
}
} // namespace

void TestBookingLedger::leadTime_data()
{
    QTest::addColumn<qint32>("date");
    QTest::addColumn<QString>("verdict");
    // Lead days 1 to 7, counted in calendar days from Friday 1 March 2024.
    QTest::newRow("today") << BookingFixture::Today << "Exceeds Allowed Lead Times";
    QTest::newRow("tomorrow") << BookingFixture::Today + 1 << "allowed";
    // The 8th is 7 days after the 1st and is allowed; the 9th is 8 days ahead and is refused.
    QTest::newRow("seven days") << qint32(2024 * 420 + 3 * 32 + 8) << "allowed";
    QTest::newRow("eight days") << qint32(2024 * 420 + 3 * 32 + 9) << "Exceeds Allowed Lead Times";
    // Across a month end: 29 February is a day before 1 March.
    QTest::newRow("yesterday") << qint32(2024 * 420 + 2 * 32 + 29) << "Exceeds Allowed Lead Times";
}

void TestBookingLedger::leadTime()
{
    QFETCH(qint32, date);
    QFETCH(QString, verdict);
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        s.MinLeadDays = 1;
        s.MaxLeadDays = 7;
    });
    QCOMPARE(text(BookingRules::leadTime(f.data->settings(), BookingFixture::Today, date)), verdict);
}

void TestBookingLedger::requests_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("morningTwosomes");
    QTest::addColumn<QString>("verdict");
    const int smith = BookingFixture::Smith;
    QTest::newRow("foursome") << smith << 480 << 4 << 0 << "allowed";
    // An expected empty string means a verdict whose text is empty: a refusal with no message,
    // unlike "allowed".
    QTest::newRow("no players") << smith << 480 << 0 << 0 << "";
    QTest::newRow("five players") << smith << 480 << 5 << 0 << "";
    QTest::newRow("single") << smith << 480 << 1 << 0 << "Must team up with existing threesome";
    // The fixture allows 2 morning twosomes, so 1 already booked leaves room, while 2 or 3 are at
    // or over the limit.
    QTest::newRow("twosome under the limit") << smith << 480 << 2 << 1 << "allowed";
    // The limit holds at and above it.
    QTest::newRow("twosome at the limit")
        << smith << 480 << 2 << 2 << "PM times available for twosomes or team up with existing twosome";
    QTest::newRow("twosome above the limit")
        << smith << 480 << 2 << 3 << "PM times available for twosomes or team up with existing twosome";
    // At 13:00 the morning count no longer applies; the second count passed is 0.
    QTest::newRow("afternoon twosome") << smith << 780 << 2 << 3 << "allowed";
    QTest::newRow("guests without a name") << int(BookingFixture::Guests) << 480 << 2 << 0 << "Enter a Name";
}

void TestBookingLedger::requests()
{
    QFETCH(int, member);
    QFETCH(int, minutes);
    QFETCH(int, players);
    QFETCH(int, morningTwosomes);
    QFETCH(QString, verdict);
    BookingFixture f;
    const BookingRules rules(f.data->settings(), f.member(member));
    // The second argument passes the morning twosome count first and 0 second.
    QCOMPARE(text(rules.request(group(minutes, players), {morningTwosomes, 0})), verdict);
}

void TestBookingLedger::marks()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) {
        // RestrictTue[2] and [3] hold the restriction's start and end minutes.
        s.RestrictTue[2] = 480; // ladies 08:00-09:00 on Tuesdays
        s.RestrictTue[3] = 540;
    });
    RestrictionRecord tournament = RestrictionRecord::blank();
    tournament.StartMin[0] = 600;
    tournament.EndMin[0] = 660;
    const SettingsRecord& s = f.data->settings();
    // 480 is inside the 480-540 window and gives "R" when the fourth argument is 1 and nothing
    // when it is 0. 630 falls inside the tournament's 600-660 and gives "T" either way.
    QCOMPARE(BookingRules::mark(s, &tournament, 2, 1, 480), QStringLiteral("R"));
    QCOMPARE(BookingRules::mark(s, &tournament, 2, 0, 480), QString());
    QCOMPARE(BookingRules::mark(s, &tournament, 2, 0, 630), QStringLiteral("T"));
    // 539 is marked and 540 is not, so the end minute is excluded.
    QCOMPARE(BookingRules::mark(s, nullptr, 2, 1, 539), QStringLiteral("R"));
    QCOMPARE(BookingRules::mark(s, nullptr, 2, 1, 540), QString());
    const BookingRules jones(s, f.member(BookingFixture::Jones));
    // Jones's rules refuse a row marked "R".
    QCOMPARE(text(jones.time(QStringLiteral("R"))), QStringLiteral("Restricted Time"));
}

void TestBookingLedger::bookWithoutWindow()
{
    BookingFixture f;
    const MemberRecord smith = f.member(BookingFixture::Smith);
    const BookingRules rules(f.data->settings(), smith);
    // 09:00, three players and one cart; the empty third partner leaves the fourth place free.
    BookingRequest request = group(540, 3, 1);
    request.partners = {QStringLiteral("GREEN"), QStringLiteral("WHITE"), QString()};
    QVERIFY(!rules.request(request, {}));
    BookingRecord record = BookingRecord::blank();
    // nullptr means there is no group at that time yet; an empty result means the grouping
    // applied.
    QVERIFY(!rules.applyGrouping(record, request, nullptr));
    BookingLedger ledger(*f.data);
    const LedgerResult added = ledger.add(record);
    QVERIFY(added.done());

    BookingRecord onFile;
    // activeAt returns the active record's number at that date and minute and fills onFile.
    QCOMPARE(ledger.activeAt(Tuesday, 540, &onFile), added.recordNumber);
    QCOMPARE(onFile.MemberCode, qint16(BookingFixture::Smith));
    QCOMPARE(onFile.Players, qint16(3));
    QCOMPARE(onFile.Carts, qint16(1));
    QCOMPARE(onFile.Player1.trimmed(), QStringLiteral("SMITH"));
    QCOMPARE(onFile.Player2.trimmed(), QStringLiteral("GREEN"));
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, qint16(smith.Rounds + 1));
    f.data->reloadSettings();
    // Index 2 is March, the month of the date code minus 1; the counters are reread from file
    // after reload.
    QCOMPARE(f.data->settings().MenPlayers[2], 3);
    QCOMPARE(f.data->settings().MonthCarts[2], 1);

    // Jones joins as the fourth player: a change of the group found at that time.
    const BookingRules jones(f.data->settings(), f.member(BookingFixture::Jones));
    BookingRecord joined = onFile;
    // Passing the group found on file makes Jones the fourth player of that group rather than a
    // new booking.
    QVERIFY(!jones.applyGrouping(joined, group(540, 4, 1), &onFile));
    QVERIFY(ledger.change(added.recordNumber, onFile, joined, 1).done());
    QCOMPARE(f.booking(added.recordNumber).Player4.trimmed(), QStringLiteral("JONES"));
    f.data->reloadSettings();
    QCOMPARE(f.data->settings().LadiesPlayers[2], 1);

    // The cancel takes back Smith's round, adds all 4 players to March cancellations and returns
    // the cart count to 0.
    const LedgerResult cancelled = ledger.cancel(added.recordNumber, joined);
    QVERIFY(cancelled.done());
    QVERIFY(f.booking(added.recordNumber).isCancelled());
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, smith.Rounds);
    f.data->reloadSettings();
    QCOMPARE(f.data->settings().MonthCancellations[2], 4);
    QCOMPARE(f.data->settings().MonthCarts[2], 0);
}

void TestBookingLedger::sameTimeIsRefused()
{
    BookingFixture f;
    f.addBooking(Tuesday, "09:00", 4, BookingFixture::Jones);
    BookingRecord record = BookingRecord::blank();
    // Jones already holds 09:00, so Smith's add must be refused with nothing appended.
    QVERIFY(!BookingRules(f.data->settings(), f.member(BookingFixture::Smith))
                 .applyGrouping(record, group(540, 4), nullptr));
    const int before = f.data->bookings().count();
    const LedgerResult result = BookingLedger(*f.data).add(record);
    QCOMPARE(result.outcome, LedgerResult::Outcome::Refused);
    QCOMPARE(result.message, QStringLiteral("Time Reserved!"));
    QCOMPARE(f.data->bookings().count(), before);
}

void TestBookingLedger::changeFromAnOldViewIsStale()
{
    BookingFixture f;
    const int number = f.addBooking(Tuesday, "09:00", 2, BookingFixture::Smith);
    const BookingRecord shown = f.booking(number);
    // Another writer changed the carts; a change based on the older record is Stale, and the file
    // keeps the other write byte for byte.
    BookingRecord elsewhere = shown;
    elsewhere.Carts = 2;
    QCOMPARE(f.data->bookings().rewrite(number, elsewhere), 0);
    BookingRecord changed = shown;
    changed.Players = 3;
    QCOMPARE(BookingLedger(*f.data).change(number, shown, changed, 0).outcome, LedgerResult::Outcome::Stale);
    QCOMPARE(f.booking(number).encode(), elsewhere.encode());
}

void TestBookingLedger::cancelTakesOnlyTheGroupShown()
{
    BookingFixture f;
    const int number = f.addBooking(Tuesday, "09:00", 2, BookingFixture::Smith);
    const BookingRecord shown = f.booking(number);
    // Elsewhere the record was given another group's time.
    BookingRecord moved = shown;
    // 548 is another time slot; a cancel checks that the group on file is still the one shown.
    moved.TeeTime = 548;
    QCOMPARE(f.data->bookings().rewrite(number, moved), 0);
    BookingLedger ledger(*f.data);
    QCOMPARE(ledger.cancel(number, shown).outcome, LedgerResult::Outcome::Stale);
    QVERIFY(!f.booking(number).isCancelled());
    // A change of carts alone leaves the group the same: the cancel goes ahead.
    moved = shown;
    // Unlike change, cancel goes ahead when only the carts differ.
    moved.Carts = 1;
    QCOMPARE(f.data->bookings().rewrite(number, moved), 0);
    QVERIFY(ledger.cancel(number, shown).done());
    QVERIFY(f.booking(number).isCancelled());
}

void TestBookingLedger::moveTimesRewritesOnlyTheTime()
{
    BookingFixture f;
    const int first = f.addBooking(Tuesday, "09:00", 2, BookingFixture::Smith);
    const int second = f.addBooking(Tuesday, "10:00", 3, BookingFixture::Jones, 0, QStringLiteral("C"));
    BookingRecord renamed = f.booking(first);
    renamed.Player2 = QStringLiteral("GREEN");
    QCOMPARE(f.data->bookings().rewrite(first, renamed), 0);
    // Each pair is a record number and its new minute. The first keeps the partner written after
    // it was read, so only its time changes.
    QVERIFY(BookingLedger(*f.data).moveTimes(Tuesday, {{first, 360}, {second, 368}}).done());
    renamed.TeeTime = 360;
    QCOMPARE(f.booking(first).encode(), renamed.encode());
    // A cancelled booking keeps its time.
    QCOMPARE(f.booking(second).TeeTime, qint16(600));
}

void TestBookingLedger::fullFileIsAWriteError()
{
    BookingFixture f;
    // A file of 32767 records takes no more.
    QFile file(f.data->dataPath(QStringLiteral("resbook.txt")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // 32767 records fill the file. refresh makes the store read the new size before the add, which
    // then fails with Overflow and the purge message.
    QVERIFY(file.resize(qint64(BookingRecord::Length) * 32767));
    file.close();
    f.data->bookings().refresh();
    BookingRecord record = BookingRecord::blank();
    record.DateCode = Tuesday;
    record.TeeTime = 540;
    record.Players = 4;
    const LedgerResult result = BookingLedger(*f.data).add(record);
    QCOMPARE(result.outcome, LedgerResult::Outcome::WriteError);
    QCOMPARE(result.error, FileError::Overflow);
    QCOMPARE(result.message,
             QStringLiteral("The tee-time file is full. Old tee times must be purged before new ones can be booked."));
}

QTEST_GUILESS_MAIN(TestBookingLedger)
#include "tst_bookingledger.moc"
