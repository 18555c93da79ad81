// The free-cart figure, "Add Cart" and the member cart limit.
#include "bookingfixture.h"

#include "store/cartrecord.h"

#include <QFile>

class TestCarts : public QObject
{
    Q_OBJECT

private slots:
    void addCartOnToday();
    void addCartStartsAfreshNextDay();
    void addCartRefusedForLaterDate();
    void addCartAnsweredNo();
    void addCartEnabledOnlyAtCounterToday();
    void memberCartLimit_data();
    void memberCartLimit();
};

namespace {
// Reads one record of CartRecord::Length bytes from the start of the carts file. A file that
// cannot be opened gives a default-constructed record rather than a failure.
CartRecord cartsOnFile(BookingFixture& f)
{
    QFile file(f.data->dataPath(DataSet::CartsFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CartRecord::decode(file.read(CartRecord::Length));
}

// Appends a restriction for the date that sets carts only in its second entry, with no start or
// end time. Its carts are still taken from the free-cart figure.
void addTournamentCarts(BookingFixture& f, qint32 date, int carts)
{
    RestrictionRecord r = RestrictionRecord::blank();
    r.EventDate = date;
    r.Carts[1] = qint16(carts);
    f.data->restrictions().append(r);
}
} // namespace

void TestCarts::addCartOnToday()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    addTournamentCarts(f, BookingFixture::Today, 3);
    f.addBooking(BookingFixture::Today, "07:00", 4, BookingFixture::Smith, 2);
    auto sheet = f.openSheet(QString(), BookingFixture::Today);
    // Free carts start at 10, less the 3 tournament carts, less the booking's 2, which gives 5.
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("5"));

    // Both confirmations are queued before the two presses. Each accepted press raises the figure
    // by one and writes the running total to the carts file under today's date.
    f.feedback.answerNext({Feedback::Answer::Yes, Feedback::Answer::Yes});
    sheet->addCart();
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("6"));
    sheet->addCart();
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("7"));
    QCOMPARE(f.feedback.questions.size(), 2);
    QCOMPARE(f.feedback.questions[0].text, QStringLiteral("Add a Cart?"));
    QCOMPARE(f.feedback.questions[0].title, QStringLiteral("Attention"));
    const CartRecord carts = cartsOnFile(f);
    QCOMPARE(carts.AddedCarts, 2);
    QCOMPARE(carts.CartDate, BookingFixture::Today);
    // A new load counts the added carts from the file.
    QCOMPARE(f.openSheet(QString(), BookingFixture::Today)->entries().freeCarts, QStringLiteral("7"));
}

void TestCarts::addCartStartsAfreshNextDay()
{
    BookingFixture f;
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    // Two carts are recorded under Today, and then the clock moves to the next day.
    f.data->carts().addCart(BookingFixture::Today);
    f.data->carts().addCart(BookingFixture::Today);

    f.clock.setToday(QDate(2024, 3, 2));
    const qint32 nextDay = BookingFixture::Today + 1;
    auto sheet = f.openSheet(QString(), nextDay);
    // The earlier day's added carts no longer count, so the figure is the plain 10. The next add
    // restarts the file count at 1 under the new date instead of making it 3.
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("10"));
    f.feedback.answerNext({Feedback::Answer::Yes});
    sheet->addCart();
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("11"));
    QCOMPARE(cartsOnFile(f).AddedCarts, 1);
    QCOMPARE(cartsOnFile(f).CartDate, nextDay);
}

void TestCarts::addCartRefusedForLaterDate()
{
    BookingFixture f;
    // Tuesday is not the fixture's current day. The press is refused with a message before any
    // question is asked, and the file keeps no added cart.
    auto sheet = f.openSheet("101", BookingFixture::Tuesday);
    sheet->addCart();
    QCOMPARE(f.feedback.messageTexts(), QStringList{"Not Current Date"});
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(cartsOnFile(f).AddedCarts, 0);
}

void TestCarts::addCartAnsweredNo()
{
    BookingFixture f;
    auto sheet = f.openSheet(QString(), BookingFixture::Today);
    // Answering No leaves both the shown figure and the file untouched.
    f.feedback.answerNext({Feedback::Answer::No});
    sheet->addCart();
    QCOMPARE(sheet->entries().freeCarts, QStringLiteral("10"));
    QCOMPARE(cartsOnFile(f).AddedCarts, 0);
}

void TestCarts::addCartEnabledOnlyAtCounterToday()
{
    BookingFixture f;
    // The button needs both operator entry (mode C) and the current date. Member entry on today is
    // disabled, and so is operator entry on Tuesday.
    QVERIFY(!f.openSheet("101", BookingFixture::Today)->addCartEnabled());
    f.configure([](SettingsRecord& s) { s.EntryMode = QStringLiteral("C"); });
    QVERIFY(f.openSheet(QString(), BookingFixture::Today)->addCartEnabled());
    QVERIFY(!f.openSheet(QString(), BookingFixture::Tuesday)->addCartEnabled());
}

void TestCarts::memberCartLimit_data()
{
    QTest::addColumn<QString>("allowCarts");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("cartsForRent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("beeps");

    // Smith may take two carts but not three, and three clears the field with one beep. The guest
    // entry has no such limit. With no cart for rent the field is cleared without a beep, and with
    // AllowCarts N the typed value is kept unchecked.
    QTest::newRow("member, two carts") << "Y" << BookingFixture::Smith << 10 << "2"
                                       << "2" << 0;
    QTest::newRow("member, three carts") << "Y" << BookingFixture::Smith << 10 << "3"
                                         << "" << 1;
    QTest::newRow("guest entry, five carts") << "Y" << BookingFixture::Guests << 10 << "5"
                                             << "5" << 0;
    QTest::newRow("no cart free, guest entry") << "Y" << BookingFixture::Guests << 0 << "1"
                                               << "" << 0;
    QTest::newRow("carts not offered") << "N" << BookingFixture::Smith << 10 << "3"
                                       << "3" << 0;
}

void TestCarts::memberCartLimit()
{
    QFETCH(QString, allowCarts);
    QFETCH(int, member);
    QFETCH(int, cartsForRent);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, beeps);

    BookingFixture f;
    f.configure([&](SettingsRecord& s) {
        s.AllowCarts = allowCarts;
        s.CartsAvailable = qint16(cartsForRent);
    });
    auto sheet = f.openSheet(QString::number(member));
    // The result of this first call is discarded, so the comparison below sees only what
    // applyCartLimit requested.
    sheet->takeFocus();
    sheet->entries().carts = typed;
    sheet->applyCartLimit();
    QCOMPARE(sheet->entries().carts, kept);
    QCOMPARE(f.feedback.beeps, beeps);
    // A refused entry sends focus back to the carts field; otherwise focus stays where it was.
    QCOMPARE(sheet->takeFocus(), beeps ? TeeSheet::Focus::Carts : TeeSheet::Focus::Unchanged);
}

QTEST_GUILESS_MAIN(TestCarts)
#include "tst_carts.moc"
