// One table of booking requests made twice, on two copies of the same club: once at the kiosk's tee
// sheet in member entry, once over the web. Each request ends the same way in both places: the
// same message, and the same bytes in resbook.txt, members.txt and the statistics.
#include "webfixture.h"

namespace {
// One row's starting state, applied the same way to both copies of the club.
struct Setup
{
    QStringList bookings; // "HH:MM players code" written before the request
    QString settings;     // a named change of the rules
};

void prepare(WebFixture& club, const Setup& setup)
{
    for (const QString& line : setup.bookings) {
        // Each line must have exactly three space-separated parts: time, players and member code.
        const QStringList part = line.split(u' ');
        club.addBooking(BookingFixture::Tuesday, part[0], part[1].toInt(), part[2].toInt());
    }
    club.configure([&](SettingsRecord& s) {
        if (setup.settings == QLatin1String("no twosomes"))
            s.AllowTwosomes = QStringLiteral("N");
        if (setup.settings == QLatin1String("no single with three"))
            s.AllowSingleWithThree = QStringLiteral("N");
        if (setup.settings == QLatin1String("men restricted")) {
            // The restriction is set for Tuesday because every booking and request in the table
            // uses that day.
            s.RestrictTue[0] = 540;
            s.RestrictTue[1] = 600;
        }
        if (setup.settings == QLatin1String("no carts free"))
            s.CartsAvailable = 0;
    });
    if (setup.settings == QLatin1String("tournament")) {
        RestrictionRecord cup = RestrictionRecord::blank();
        cup.EventDate = BookingFixture::Tuesday;
        cup.StartMin[0] = 540;
        cup.EndMin[0] = 600;
        cup.EventName[0] = QStringLiteral("CUP");
        // If this check fails, QCOMPARE returns from prepare only. The test is still marked
        // failed.
        QCOMPARE(club.data->restrictions().append(cup), 0);
    }
}

// Returns empty bytes when the file cannot be opened, so two clubs that both lack the file compare
// equal.
QByteArray fileBytes(const WebFixture& club, const char* name)
{
    QFile file(club.data->dataPath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The statistics part of tset.txt: the class and cart counters of every month.
QByteArray counters(WebFixture& club)
{
    // Reloads first, so the counters compared are those on disk rather than a copy held in memory.
    club.data->reloadSettings();
    const SettingsRecord& s = club.data->settings();
    QByteArray bytes;
    // Six class-counter arrays followed by the monthly cart counts, each number followed by a
    // comma. A value moving between slots therefore changes the string.
    for (int c = 0; c < 6; ++c) {
        for (const qint32 n : *s.classPlayers(c))
            bytes += QByteArray::number(n) + ',';
    }
    for (const qint32 n : s.MonthCarts)
        bytes += QByteArray::number(n) + ',';
    return bytes;
}
} // namespace

class TestKioskAndWeb : public QObject
{
    Q_OBJECT

private slots:
    void sameDecisionAndMessage_data();
    void sameDecisionAndMessage();
};

void TestKioskAndWeb::sameDecisionAndMessage_data()
{
    QTest::addColumn<QStringList>("bookings");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("carts");
    QTest::addColumn<QStringList>("partners");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    const QString smith = QString::number(BookingFixture::Smith);
    const QString jones = QString::number(BookingFixture::Jones);
    const QStringList none;
    const QStringList names{QStringLiteral("BROWN"), QStringLiteral("GREEN"), QStringLiteral("WHITE")};
    // Two morning and two afternoon twosomes booked by Jones. The rows below use the first two or
    // the last two to fill just one half of the day.
    const QStringList fullDay{"07:00 2 " + jones, "07:15 2 " + jones, "14:00 2 " + jones, "14:15 2 " + jones};

    // partners go into the three partner boxes. An empty message means the request saves with
    // nothing said.
    QTest::newRow("foursome on a free time") << none << ""
                                             << "09:00" << 4 << 2 << names << true << "";
    QTest::newRow("single on a free time")
        << none << ""
        << "09:00" << 1 << 0 << none << false << "Must team up with existing threesome";
    QTest::newRow("twosome") << none << ""
                             << "09:00" << 2 << 0 << names << true << "";
    QTest::newRow("morning twosomes used up")
        << QStringList{"07:00 2 " + jones, "07:15 2 " + jones} << ""
        << "09:00" << 2 << 0 << none << false << "PM times available for twosomes or team up with existing twosome";
    QTest::newRow("afternoon twosomes used up")
        << QStringList{"14:00 2 " + jones, "14:15 2 " + jones} << ""
        << "15:00" << 2 << 0 << none << false << "AM times available for twosomes or team up with existing twosome";
    QTest::newRow("all twosomes used up")
        << fullDay << ""
        << "15:00" << 2 << 0 << none << false << "No available times for twosomes. Team up with existing twosome";
    QTest::newRow("twosomes not allowed") << none << "no twosomes"
                                          << "09:00" << 2 << 0 << none << false << "Sorry, no twosomes allowed";
    QTest::newRow("class restriction") << none << "men restricted"
                                       << "09:00" << 4 << 0 << none << false << "Restricted Time";
    QTest::newRow("tournament") << none << "tournament"
                                << "09:15" << 4 << 0 << none << false << "Restricted Time";
    QTest::newRow("twosome joins a twosome") << QStringList{"09:00 2 " + jones} << ""
                                             << "09:00" << 4 << 0 << names << true << "";
    // players is the size of the whole group after the request. So 4 on Jones's threesome adds one
    // player, and 4 on a twosome adds two.
    QTest::newRow("single joins a threesome") << QStringList{"09:00 3 " + jones} << ""
                                              << "09:00" << 4 << 0 << none << true << "";
    QTest::newRow("single with a threesome not allowed")
        << QStringList{"09:00 3 " + jones} << "no single with three"
        << "09:00" << 4 << 0 << none << false << "Grouping single with 3-some not allowed!";
    QTest::newRow("another member's foursome")
        << QStringList{"09:00 4 " + jones} << ""
        << "09:00" << 3 << 0 << none << false << "Cannot replace other member's tee-time!";
    // Smith cutting his own foursome to three is accepted, unlike the same request on Jones's
    // foursome.
    QTest::newRow("own foursome made a threesome") << QStringList{"09:00 4 " + smith} << ""
                                                   << "09:00" << 3 << 1 << none << true << "";
    QTest::newRow("three carts asked") << none << ""
                                       << "09:00" << 4 << 3 << names << true << "";
    // Saves even when no carts are free. The check that matters is that kiosk and web leave the
    // same counters and files.
    QTest::newRow("no carts free") << none << "no carts free"
                                   << "09:00" << 4 << 2 << names << true << "";
}

void TestKioskAndWeb::sameDecisionAndMessage()
{
    QFETCH(QStringList, bookings);
    QFETCH(QString, settings);
    QFETCH(QString, time);
    QFETCH(int, players);
    QFETCH(int, carts);
    QFETCH(QStringList, partners);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    WebFixture kioskClub;
    WebFixture webClub;
    prepare(kioskClub, {bookings, settings});
    prepare(webClub, {bookings, settings});
    // The count is taken before the kiosk request; a larger count afterwards means a new record
    // was written.
    const int before = kioskClub.data->bookings().count();

    // At the kiosk: the member picks the row, types the group and the carts, leaves the boxes, saves.
    auto sheet = kioskClub.openSheet(QString::number(BookingFixture::Smith));
    const int row = BookingFixture::rowOf(*sheet, time);
    QVERIFY(row > 0);
    const DayRow shown = sheet->row(row);
    sheet->pickRow(row, TeeSheet::PickBy::Click);
    SheetEntries& entries = sheet->entries();
    // Text1[1] holds the players, Text1[2] the carts (blank when zero), and Text1[3] to Text1[5]
    // the partners. partners.value(i) gives an empty string past the end of the list.
    entries.Text1[1] = QString::number(players);
    entries.Text1[2] = carts > 0 ? QString::number(carts) : QString();
    for (int i = 0; i < 3; ++i)
        entries.Text1[3 + i] = partners.value(i);
    // Leaves the entry box before saving, in the order a member at the kiosk would.
    sheet->entryBoxLeft();
    sheet->save();
    // Notes and message boxes are joined, so the last entry is the last thing the member was told.
    // It is empty when the save went through silently.
    const QStringList kioskSaid = kioskClub.notes() + kioskClub.feedback.messageTexts();
    // A save onto an already booked row may change that record without adding one. So a booked row
    // counts as saved when a save is expected.
    QCOMPARE(kioskClub.data->bookings().count() > before || (shown.isBooked() && saved), saved);
    QCOMPARE(kioskSaid.isEmpty() ? QString() : kioskSaid.last(), message);

    // Over the web: the same member, the same row as the page showed it, the same group.
    auto browser = webClub.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    // The GET supplies the form token that the POST must send back.
    const WebClient::Reply form = browser->get(QStringLiteral("/book?date=2024-03-05&time=") + time);
    // booking and seen carry the record number and player count of the row as the kiosk saw it. A
    // free row sends 0 for seen.
    QList<QPair<QString, QString>> fields{{"token", form.token()},
                                          {"date", "2024-03-05"},
                                          {"time", time},
                                          {"players", QString::number(players)},
                                          {"carts", QString::number(carts)},
                                          {"booking", QString::number(shown.bookingRecord)},
                                          {"seen", QString::number(shown.isBooked() ? shown.booking.Players : 0)}};
    for (int i = 0; i < 3; ++i)
        fields.append({QStringLiteral("p%1").arg(i + 2), partners.value(i).toLower()});
    const WebClient::Reply reply = browser->post(QStringLiteral("/book"), fields);
    // Status 303 is the redirect after a saved booking. Any other status is a refusal.
    QCOMPARE(reply.status == 303, saved);
    if (!saved) {
        // The page shows the message HTML-escaped, with apostrophes as &#39;. For example, "Cannot
        // replace other member's tee-time!" appears as Cannot replace other member&#39;s tee-time!
        QString escaped = message.toHtmlEscaped();
        escaped.replace(u'\'', QLatin1String("&#39;"));
        QVERIFY2(reply.text().contains(QLatin1String("role=\"alert\">") + escaped), qPrintable(reply.text()));
    }

    // Compared byte for byte, so both paths must write the same records in the same order and
    // format.
    QCOMPARE(fileBytes(webClub, DataSet::BookingsFile), fileBytes(kioskClub, DataSet::BookingsFile));
    QCOMPARE(fileBytes(webClub, DataSet::MembersFile), fileBytes(kioskClub, DataSet::MembersFile));
    QCOMPARE(counters(webClub), counters(kioskClub));
}

QTEST_GUILESS_MAIN(TestKioskAndWeb)
#include "tst_kioskandweb.moc"
