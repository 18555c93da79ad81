// Every page of the members' web booking over real HTTP: sign-in and its lock, sessions, the day's
// sheet, booking, cancelling, PIN changes and every refusal, with the data files read back.
#include "webfixture.h"

#include <QTcpSocket>

#include <sys/stat.h>

namespace {
// A booking record laid out by hand: little-endian numbers, blank-padded texts.
QByteArray bookingBytes(qint16 code, qint16 memberClass, qint32 date, qint16 time, qint16 players,
                        const QByteArray& first, const QByteArray& player1, qint16 carts, const QByteArray& player2)
{
    // The record is 166 bytes, filled with blanks first so that every text field not written below
    // stays blank-padded.
    QByteArray bytes(166, ' ');
    // Writes the low byte first; for example, 540 (0x021C) becomes 0x1C then 0x02.
    const auto put16 = [&](int at, qint16 v) {
        bytes[at] = char(v & 0xff);
        bytes[at + 1] = char((v >> 8) & 0xff);
    };
    // leftJustified with truncation both pads and cuts to the field width, so replace never
    // changes the record's size; for example, "JOHN" in 12 bytes becomes JOHN followed by eight
    // blanks.
    const auto text = [&](int at, int length, const QByteArray& value) {
        bytes.replace(at, length, value.leftJustified(length, ' ', true));
    };
    put16(0, code);
    put16(2, memberClass);
    // The date is the one 32-bit field, written in four bytes with the low byte first, like the
    // 16-bit ones.
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((date >> (8 * i)) & 0xff);
    put16(8, time);
    put16(10, players);
    put16(12, 0);
    text(14, 12, first);
    text(26, 15, player1);
    // Byte 41 is blank for an active booking; the cancel test reads 'C' at this offset afterwards.
    text(41, 1, " ");
    put16(42, carts);
    put16(44, 0);
    text(46, 15, player2);
    return bytes;
}

// The date as it appears in URLs and form fields; the pages show bookings added at
// BookingFixture::Tuesday under /day/ with this string, so both name the same day.
const QString Tuesday = QStringLiteral("2024-03-05");
} // namespace

class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void signInPageAndStaticRoute();
    void signInRefusals_data();
    void signInRefusals();
    void fiveWrongPinsLockTheNumber_data();
    void fiveWrongPinsLockTheNumber();
    void sessionCookieAndTimeout();
    void signOutEndsTheSession();
    void unknownPathsAndWrongMethods_data();
    void unknownPathsAndWrongMethods();
    void changesNeedTheFormToken_data();
    void changesNeedTheFormToken();
    void oversizedAndSlowRequests();
    void bookableDaysMarkToday();
    void daySheetShowsBookingsAndMarks();
    void workstationChangesShowAtOnce();
    void textFromFilesIsEscaped();
    void bookingWritesTheRecord();
    void bookingRefusals_data();
    void bookingRefusals();
    void eighteenHolesOffersTheGroupAgain();
    void cancelAsksFirstAndUndoesTheCounts();
    void cancellingAnotherMembersBookingIsForbidden();
    void changePin_data();
    void changePin();
    void pinFileIsPrivateAndHashed();
    void logHasOneLinePerRequestWithoutSecrets();
};

// With no session, / and /days send the browser to /signin, while the stylesheet is served without
// one.
void TestWebPages::signInPageAndStaticRoute()
{
    WebFixture f;
    WebClient browser(f.port);
    const WebClient::Reply page = browser.get(QStringLiteral("/signin"));
    QCOMPARE(page.status, 200);
    QVERIFY(page.text().contains(QLatin1String("<label for=\"member\">Member number</label>")));
    QVERIFY(page.text().contains(QLatin1String("type=\"password\"")));
    QCOMPARE(page.header("X-Content-Type-Options"), QByteArray("nosniff"));
    QVERIFY(page.header("Content-Security-Policy").contains("default-src 'none'"));
    QCOMPARE(browser.get(QStringLiteral("/")).header("Location"), QByteArray("/signin"));
    QCOMPARE(browser.get(QStringLiteral("/days")).header("Location"), QByteArray("/signin"));
    const WebClient::Reply css = browser.get(QStringLiteral("/style.css"));
    QCOMPARE(css.status, 200);
    QVERIFY(css.header("Content-Type").startsWith("text/css"));
}

void TestWebPages::signInRefusals_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("pin");
    QTest::newRow("wrong PIN") << QString::number(BookingFixture::Smith) << QStringLiteral("1111");
    QTest::newRow("number nobody holds") << QStringLiteral("4242") << QStringLiteral("4711");
    // Brown is on file but has no PIN, yet gets the same refusal as the others.
    QTest::newRow("member without a PIN") << QString::number(BookingFixture::Brown) << QStringLiteral("4711");
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("4711");
    QTest::newRow("empty PIN") << QString::number(BookingFixture::Smith) << QString();
}

void TestWebPages::signInRefusals()
{
    QFETCH(QString, member);
    QFETCH(QString, pin);
    WebFixture f;
    WebClient browser(f.port);
    const WebClient::Reply reply = browser.post(QStringLiteral("/signin"), {{"member", member}, {"pin", pin}});
    // One answer for all: it never tells whether the number is on file.
    QCOMPARE(reply.status, 401);
    QVERIFY(reply.text().contains(QLatin1String("Member number or PIN not accepted.")));
    // A refused sign-in sets no cookie.
    QVERIFY(browser.cookie().isEmpty());
}

void TestWebPages::fiveWrongPinsLockTheNumber_data()
{
    QTest::addColumn<int>("member");
    QTest::newRow("member on file") << int(BookingFixture::Smith);
    QTest::newRow("number nobody holds") << 4242;
}

// The lock is keyed on the number typed, so a number nobody holds is locked exactly like a real
// one and the lockout reveals nothing.
void TestWebPages::fiveWrongPinsLockTheNumber()
{
    QFETCH(int, member);
    WebFixture f;
    WebClient browser(f.port);
    const auto attempt = [&](const QString& pin) {
        return browser.post(QStringLiteral("/signin"), {{"member", QString::number(member)}, {"pin", pin}});
    };
    // Four wrong PINs each get 401; the fifth turns into 429 and starts the lock.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(attempt(QStringLiteral("0000")).status, 401);
    const WebClient::Reply fifth = attempt(QStringLiteral("0000"));
    QCOMPARE(fifth.status, 429);
    QVERIFY(fifth.text().contains(QLatin1String("locked for 15 minutes")));
    // Locked: even the right PIN is turned away, and another number is not.
    QCOMPARE(attempt(QLatin1String(WebFixture::SmithPin)).status, 429);
    // Jones signs in normally while the other number is locked.
    QCOMPARE(f.signedIn(BookingFixture::Jones, WebFixture::JonesPin)->cookie().isEmpty(), false);
    // The fixture's clock is moved by hand; 14 minutes into the lock it still holds.
    f.clock.set(f.clock.now().addSecs(14 * 60));
    QCOMPARE(attempt(QLatin1String(WebFixture::SmithPin)).status, 429);
    // Another 61 seconds makes 15 minutes and one second, so the lock is over.
    f.clock.set(f.clock.now().addSecs(61));
    // Smith's PIN now signs in Smith (303), but for 4242 it is simply wrong (401); getting 401
    // rather than 429 shows the lock has ended.
    if (member == BookingFixture::Smith)
        QCOMPARE(attempt(QLatin1String(WebFixture::SmithPin)).status, 303);
    else
        QCOMPARE(attempt(QLatin1String(WebFixture::SmithPin)).status, 401);
}

void TestWebPages::sessionCookieAndTimeout()
{
    WebFixture f;
    WebClient browser(f.port);
    const WebClient::Reply reply = browser.post(
        QStringLiteral("/signin"), {{"member", QString::number(BookingFixture::Smith)}, {"pin", WebFixture::SmithPin}});
    QCOMPARE(reply.status, 303);
    QCOMPARE(reply.header("Location"), QByteArray("/days"));
    const QByteArray cookie = reply.header("Set-Cookie");
    QVERIFY(cookie.startsWith("linkstar_session="));
    // "linkstar_session=" is 17 characters long, so the value starts at offset 17; this checks
    // that at least 64 characters follow.
    QCOMPARE(cookie.mid(17, 64).size(), 64); // 256 bits, hexadecimal
    QVERIFY(cookie.contains("; HttpOnly"));
    QVERIFY(cookie.contains("; SameSite=Strict"));
    QVERIFY(!cookie.contains("Secure")); // plain HTTP here
    QCOMPARE(browser.get(QStringLiteral("/days")).status, 200);
    // 19 minutes idle keep the session; 20 without a request end it.
    f.clock.set(f.clock.now().addSecs(19 * 60));
    QCOMPARE(browser.get(QStringLiteral("/days")).status, 200);
    // Idle time counts from the request at the 19-minute mark, so this makes exactly 20 idle
    // minutes, not 39.
    f.clock.set(f.clock.now().addSecs(20 * 60));
    QCOMPARE(browser.get(QStringLiteral("/days")).header("Location"), QByteArray("/signin"));
    // A made-up token is no session.
    browser.setCookie("linkstar_session=" + QByteArray(64, 'a'));
    // 64 hexadecimal characters in the right shape still get the redirect (303), because the
    // server never issued this token.
    QCOMPARE(browser.get(QStringLiteral("/days")).status, 303);
}

void TestWebPages::signOutEndsTheSession()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const QByteArray cookie = browser->cookie();
    // The sign-out form needs the form token that a signed-in page carries.
    const QString token = browser->get(QStringLiteral("/days")).token();
    const WebClient::Reply out = browser->post(QStringLiteral("/signout"), {{"token", token}});
    QCOMPARE(out.status, 303);
    // Max-Age=0 only asks the browser to drop the cookie; the next lines show the server has
    // forgotten the session as well.
    QVERIFY(out.header("Set-Cookie").contains("Max-Age=0"));
    // The old cookie, sent again, no longer opens anything.
    browser->setCookie(cookie);
    QCOMPARE(browser->get(QStringLiteral("/days")).header("Location"), QByteArray("/signin"));
}

void TestWebPages::unknownPathsAndWrongMethods_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("allow");
    // An empty allow means the reply must have no Allow header.
    QTest::newRow("unknown page") << QByteArray("GET") << QStringLiteral("/admin") << 404 << QByteArray();
    // February 30 is not a date, so the day page is not found rather than shown empty.
    QTest::newRow("day that is no date") << QByteArray("GET") << QStringLiteral("/day/2024-02-30") << 404
                                         << QByteArray();
    // 06:01 is not one of the times on the day's sheet, so there is no form to show.
    QTest::newRow("time not on the sheet")
        << QByteArray("GET") << QStringLiteral("/book?date=2024-03-05&time=06:01") << 404 << QByteArray();
    QTest::newRow("delete days") << QByteArray("DELETE") << QStringLiteral("/days") << 405 << QByteArray("GET");
    QTest::newRow("post days") << QByteArray("POST") << QStringLiteral("/days") << 405 << QByteArray("GET");
    QTest::newRow("get signout") << QByteArray("GET") << QStringLiteral("/signout") << 405 << QByteArray("POST");
    // Allow lists every method the path accepts: GET for the form and POST for the booking.
    QTest::newRow("put book") << QByteArray("PUT") << QStringLiteral("/book") << 405 << QByteArray("GET, POST");
}

void TestWebPages::unknownPathsAndWrongMethods()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, allow);
    WebFixture f;
    // The client is signed in, so these answers are not just the redirect to /signin.
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const WebClient::Reply reply = browser->send(method, path, QByteArray());
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.header("Allow"), allow);
}

void TestWebPages::changesNeedTheFormToken_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("book") << QStringLiteral("/book");
    QTest::newRow("cancel") << QStringLiteral("/cancel");
    QTest::newRow("pin") << QStringLiteral("/pin");
    QTest::newRow("signout") << QStringLiteral("/signout");
}

void TestWebPages::changesNeedTheFormToken()
{
    QFETCH(QString, path);
    WebFixture f;
    const int booking = f.addBooking(BookingFixture::Tuesday, QStringLiteral("08:00"), 4, BookingFixture::Smith);
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    // Each field a book, cancel, PIN or sign-out form needs is present and valid, so the only
    // fault left is the token.
    const QList<QPair<QString, QString>> fields{{"date", Tuesday},
                                                {"time", "09:00"},
                                                {"players", "4"},
                                                {"booking", QString::number(booking)},
                                                {"current", WebFixture::SmithPin},
                                                {"new", "9999"},
                                                {"repeat", "9999"}};
    // The token is tried first missing and then as 64 zeros, which has the right shape but was
    // never issued.
    for (const QString& token : {QString(), QString(64, u'0')}) {
        QList<QPair<QString, QString>> sent = fields;
        if (!token.isEmpty())
            sent.append({QStringLiteral("token"), token});
        const WebClient::Reply reply = browser->post(path, sent);
        QCOMPARE(reply.status, 403);
        QVERIFY(reply.text().contains(QLatin1String("This form has expired")));
    }
    // Nothing changed: one booking, still active; the PIN as it was; still signed in.
    QCOMPARE(f.data->bookings().count(), 1);
    QVERIFY(!f.booking(booking).isCancelled());
    QVERIFY(f.pins().verify(BookingFixture::Smith, QLatin1String(WebFixture::SmithPin)));
    // The refused sign-out left the session alive.
    QCOMPARE(browser->get(QStringLiteral("/days")).status, 200);
}

void TestWebPages::oversizedAndSlowRequests()
{
    WebFixture f;
    WebClient browser(f.port);
    // A 17 KiB form body is refused with 413; headers of the same size, sent below, are refused
    // with 431.
    const QByteArray big = "member=1&pin=" + QByteArray(17 * 1024, '1');
    QCOMPARE(browser.send("POST", QStringLiteral("/signin"), big).status, 413);
    QByteArray hugeHead = "GET /signin HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(17 * 1024, 'x') + "\r\n\r\n";
    // A bare socket sends the oversized head exactly as written.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, f.port);
    QVERIFY(raw.waitForConnected(5000));
    raw.write(hugeHead);
    // Waits until the server either answers or closes the connection, then checks the status line.
    QTRY_VERIFY_WITH_TIMEOUT(raw.bytesAvailable() > 0 || raw.state() == QAbstractSocket::UnconnectedState, 5000);
    QVERIFY(raw.readAll().startsWith("HTTP/1.1 431"));
    // A request that stops half way is dropped after ten seconds.
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, f.port);
    QVERIFY(slow.waitForConnected(5000));
    // Content-Length promises 50 bytes but only 7 are sent, so the server waits for the rest.
    slow.write("POST /signin HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\nmember=");
    // At 8 seconds the connection is still open; the next check allows up to 13 seconds in all for
    // it to be dropped.
    QTest::qWait(8000);
    QCOMPARE(slow.state(), QAbstractSocket::ConnectedState);
    QTRY_COMPARE_WITH_TIMEOUT(slow.state(), QAbstractSocket::UnconnectedState, 5000);
    // The dropped request still gets its log line, with status 408.
    QVERIFY(f.logText().contains(" POST /signin 408 "));
    // The slow client did not stop the server from serving others.
    QCOMPARE(browser.get(QStringLiteral("/signin")).status, 200);
}

void TestWebPages::bookableDaysMarkToday()
{
    WebFixture f;
    // The fixture's today is Friday 2024-03-01; with lead times of 0 to 3 days, 03-01 to 03-04 are
    // listed and 03-05 is not.
    f.configure([](SettingsRecord& s) {
        s.MinLeadDays = 0;
        s.MaxLeadDays = 3;
    });
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    QString page = browser->get(QStringLiteral("/days")).text();
    QVERIFY(page.contains(QLatin1String("<a href=\"/day/2024-03-01\" aria-current=\"date\">Friday, Mar 01, 2024</a> "
                                        "<strong>(today)</strong>")));
    QVERIFY(page.contains(QLatin1String("href=\"/day/2024-03-04\"")));
    QVERIFY(!page.contains(QLatin1String("href=\"/day/2024-03-05\"")));
    QVERIFY(page.contains(QLatin1String("Signed in: JOHN SMITH")));
    // With a minimum lead of one day, today is named but given no link.
    f.configure([](SettingsRecord& s) { s.MinLeadDays = 1; });
    page = browser->get(QStringLiteral("/days")).text();
    QVERIFY(page.contains(QLatin1String("Today, Friday, Mar 01, 2024, is not open for booking here.")));
    QVERIFY(!page.contains(QLatin1String("href=\"/day/2024-03-01\"")));
    // The lead times hold for a day typed into the address too.
    QVERIFY(
        browser->get(QStringLiteral("/day/2024-03-01")).text().contains(QLatin1String("Exceeds Allowed Lead Times")));
    // A day already past (02-20) has no sheet to show.
    QVERIFY(browser->get(QStringLiteral("/day/2024-02-20")).text().contains(QLatin1String("No Records Available")));
}

void TestWebPages::daySheetShowsBookingsAndMarks()
{
    WebFixture f;
    // Jones books a twosome with one cart, so the sheet shows a row that can be joined.
    f.addBooking(BookingFixture::Tuesday, QStringLiteral("08:00"), 2, BookingFixture::Jones, 1);
    f.addBooking(BookingFixture::Tuesday, QStringLiteral("08:15"), 4, BookingFixture::Smith);
    f.configure([](SettingsRecord& s) {
        // Tuesday 07:00 to 07:30 closed to men (class 0).
        s.RestrictTue[0] = 420;
        s.RestrictTue[1] = 450;
    });
    // One tournament from 10:00 (600) to 11:00 (660) with 40 players and 3 carts; the cup's carts
    // count against the day's carts.
    RestrictionRecord cup = RestrictionRecord::blank();
    cup.EventDate = BookingFixture::Tuesday;
    cup.StartMin[0] = 600;
    cup.EndMin[0] = 660;
    cup.EventName[0] = QStringLiteral("SPRING CUP");
    cup.Players[0] = 40;
    cup.Carts[0] = 3;
    // append returns 0 when the record is written.
    QCOMPARE(f.data->restrictions().append(cup), 0);
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const WebClient::Reply reply = browser->get(QStringLiteral("/day/") + Tuesday);
    QCOMPARE(reply.status, 200);
    const QString page = reply.text();
    QVERIFY(page.contains(QLatin1String("<h1>Tuesday, Mar 05, 2024</h1>")));
    QVERIFY(page.contains(QLatin1String("Carts free: 6"))); // 10 − 1 booked − 3 for the cup
    // A free time, a joinable twosome, one's own foursome, a restricted and a tournament time.
    QVERIFY(page.contains(QLatin1String("<tr class=\"free\"><th scope=\"row\">06:00</th><td></td><td></td><td></td><td>"
                                        "</td><td><a href=\"/book?date=2024-03-05&amp;time=06:00\">Book")));
    QVERIFY(
        page.contains(QLatin1String("<tr class=\"booked\"><th scope=\"row\">08:00</th><td></td><td>2</td><td>1</td>"
                                    "<td>JONES MARY</td><td><a href=\"/book?date=2024-03-05&amp;time=08:00\">Join")));
    QVERIFY(page.contains(QLatin1String("<th scope=\"row\">08:15</th><td></td><td>4</td><td></td><td>SMITH JOHN</td>"
                                        "<td><a href=\"/book?date=2024-03-05&amp;time=08:15\">Change")));
    // A restricted row has no link at all.
    QVERIFY(
        page.contains(QLatin1String("<tr class=\"marked\"><th scope=\"row\">07:00</th><td><abbr "
                                    "title=\"Restricted\">R</abbr></td><td></td><td></td><td></td><td></td></tr>")));
    QVERIFY(page.contains(QLatin1String("<tr class=\"marked\"><th scope=\"row\">10:00</th><td><abbr "
                                        "title=\"Tournament\">T</abbr></td><td>40</td><td>3</td><td>SPRING CUP</td>")));
    // The restriction is the men's: Jones (ladies) sees 07:00 free.
    auto jones = f.signedIn(BookingFixture::Jones, WebFixture::JonesPin);
    QVERIFY(jones->get(QStringLiteral("/day/") + Tuesday)
                .text()
                .contains(QLatin1String("<tr class=\"free\"><th scope=\"row\">07:00</th>")));
}

void TestWebPages::workstationChangesShowAtOnce()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const QString path = QStringLiteral("/day/") + Tuesday;
    // Matches a 09:00 row holding four players, which only exists while a booking is active there.
    const QLatin1String booked("<th scope=\"row\">09:00</th><td></td><td>4</td>");
    QVERIFY(!browser->get(path).text().contains(booked));
    QVERIFY(!browser->get(path).text().contains(booked)); // shown again from the last build
    // Another workstation books and, at once, cancels in place: the next page shows each.
    const int number = f.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 4, BookingFixture::Jones);
    QVERIFY(browser->get(path).text().contains(booked));
    // cancel returns 0 and marks the record in place, so the booking count does not change while
    // the row vanishes from the page.
    QCOMPARE(f.data->bookings().cancel(number), 0);
    QVERIFY(!browser->get(path).text().contains(booked));
}

void TestWebPages::textFromFilesIsEscaped()
{
    WebFixture f;
    // Both names contain markup and a quote, so every place that shows them must escape <, > and
    // '.
    f.addMember(300, QStringLiteral("<B>"), QStringLiteral("O'NEIL<SCRIPT>"), 0);
    QCOMPARE(f.pins().setPin(300, QStringLiteral("1234")), 0);
    f.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 2, 300);
    auto browser = f.signedIn(300, "1234");
    const QString days = browser->get(QStringLiteral("/days")).text();
    // The sign-in banner and the day sheet put the two names in opposite order, so both pages are
    // checked.
    QVERIFY(days.contains(QLatin1String("Signed in: &lt;B&gt; O&#39;NEIL&lt;SCRIPT&gt;")));
    const QString day = browser->get(QStringLiteral("/day/") + Tuesday).text();
    QVERIFY(day.contains(QLatin1String("O&#39;NEIL&lt;SCRIPT&gt; &lt;B&gt;")));
    QVERIFY(!day.contains(QLatin1String("<SCRIPT")));
    QVERIFY(!day.contains(QLatin1String("<B>")));
}

void TestWebPages::bookingWritesTheRecord()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    // 09:00 is stored as 540 minutes past midnight in the record checked below.
    const WebClient::Reply form = browser->get(QStringLiteral("/book?date=2024-03-05&time=09:00"));
    QCOMPARE(form.status, 200);
    QVERIFY(form.text().contains(QLatin1String("<h1>Book 09:00</h1>")));
    const WebClient::Reply done = browser->post(QStringLiteral("/book"), {{"token", form.token()},
                                                                          {"date", Tuesday},
                                                                          {"time", "09:00"},
                                                                          {"players", "3"},
                                                                          {"carts", "1"},
                                                                          {"p2", "brown"},
                                                                          {"p3", "green"},
                                                                          {"p4", ""}});
    QCOMPARE(done.status, 303);
    QCOMPARE(done.header("Location"), QByteArray("/day/2024-03-05"));
    // Record 1 is the first in the file; the names typed in lower case are stored in upper case,
    // and the third player's field at offset 61 holds GREEN.
    QCOMPARE(f.recordBytes(DataSet::BookingsFile, BookingRecord::Length, 1),
             bookingBytes(BookingFixture::Smith, 0, BookingFixture::Tuesday, 540, 3, "JOHN", "SMITH", 1, "BROWN")
                 .replace(61, 15, QByteArray("GREEN").leftJustified(15, ' ')));
    // A booking adds one round to the booking member.
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 1);
    // The server rewrote the settings file, so the copy held here has to be read again before its
    // counters are checked.
    f.data->reloadSettings();
    // The counters at index 2 rise by the 3 players and the 1 cart just booked.
    QCOMPARE(f.data->settings().MenPlayers[2], 3);
    QCOMPARE(f.data->settings().MonthCarts[2], 1);
    const QString day = browser->get(QStringLiteral("/day/") + Tuesday).text();
    QVERIFY(day.contains(QLatin1String("Booked: Tuesday, Mar 05, 2024 at 09:00.")));
    QVERIFY(day.contains(QLatin1String("<td>3</td><td>1</td><td>SMITH JOHN BROWN GREEN</td>")));
    // Shown once only.
    QVERIFY(!browser->get(QStringLiteral("/day/") + Tuesday).text().contains(QLatin1String("Booked:")));
    // The member's own list shows the same booking with its count of players and carts.
    QVERIFY(
        browser->get(QStringLiteral("/mine"))
            .text()
            .contains(QStringLiteral("Tuesday, Mar 05, 2024 at 09:00: 3 players, 1 cart – SMITH JOHN BROWN GREEN")));
}

void TestWebPages::bookingRefusals_data()
{
    // setup names a change made after the form token is fetched, such as another booking taking
    // the time meanwhile.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("players");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Refusals that can be corrected return 200 with the form and an alert; replacing someone
    // else's group returns 403.
    QTest::newRow("single") << "" << Tuesday << "09:00"
                            << "1" << 200 << "Must team up with existing threesome";
    QTest::newRow("no players") << "" << Tuesday << "09:00"
                                << "0" << 200 << "Choose 1 to 4 players.";
    QTest::newRow("taken meanwhile") << "taken" << Tuesday << "09:00"
                                     << "4" << 200 << "Time Reserved!";
    QTest::newRow("changing another's group") << "foursome" << Tuesday << "09:00"
                                              << "3" << 403 << "Cannot replace other member's tee-time!";
    QTest::newRow("restricted") << "restricted" << Tuesday << "09:00"
                                << "4" << 200 << "Restricted Time";
    // The four twosome bookings made below are enough for the fixture's settings to refuse another
    // twosome.
    QTest::newRow("twosomes full") << "twosomes" << Tuesday << "09:00"
                                   << "2" << 200 << "No available times for twosomes. Team up with existing twosome";
    // 2024-03-09 lies beyond the days the fixture allows booking ahead from its today, 2024-03-01.
    QTest::newRow("beyond the lead time") << ""
                                          << "2024-03-09"
                                          << "09:00"
                                          << "4" << 200 << "Exceeds Allowed Lead Times";
    QTest::newRow("no twosomes") << "no twosomes" << Tuesday << "09:00"
                                 << "2" << 200 << "Sorry, no twosomes allowed";
}

void TestWebPages::bookingRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, players);
    QFETCH(int, status);
    QFETCH(QString, message);
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    // The token is fetched before the setup runs, so the form is as a member saw it before the
    // change.
    const QString token = browser->get(QStringLiteral("/days")).token();
    if (setup == QLatin1String("taken"))
        f.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 2, BookingFixture::Jones);
    if (setup == QLatin1String("foursome"))
        f.addBooking(BookingFixture::Tuesday, QStringLiteral("09:00"), 4, BookingFixture::Jones);
    if (setup == QLatin1String("restricted"))
        f.configure([](SettingsRecord& s) {
            s.RestrictTue[0] = 480;
            s.RestrictTue[1] = 600;
        });
    if (setup == QLatin1String("twosomes")) {
        for (const char* t : {"07:00", "07:15", "14:00", "14:15"})
            f.addBooking(BookingFixture::Tuesday, QLatin1String(t), 2, BookingFixture::Jones);
    }
    if (setup == QLatin1String("no twosomes"))
        f.configure([](SettingsRecord& s) { s.AllowTwosomes = QStringLiteral("N"); });
    const int before = f.data->bookings().count();
    // A byte copy of the bookings file is taken before the post, so the check afterwards catches
    // any write, not only an added record.
    const QByteArray resbook = [&] {
        QFile file(f.data->dataPath(QLatin1String(DataSet::BookingsFile)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The form as the member saw it: the group then in the row.
    const bool sawGroup = setup == QLatin1String("foursome");
    const WebClient::Reply reply = browser->post(QStringLiteral("/book"), {{"token", token},
                                                                           {"date", date},
                                                                           {"time", time},
                                                                           {"players", players},
                                                                           {"carts", "0"},
                                                                           {"booking", sawGroup ? "1" : "0"},
                                                                           {"seen", sawGroup ? "4" : "0"}});
    QCOMPARE(reply.status, status);
    // The expected text is escaped the way the server escapes it; toHtmlEscaped leaves ' alone, so
    // it is replaced by &#39; here, e.g. member's becomes member&#39;s.
    QVERIFY2(reply.text().contains(QLatin1String("role=\"alert\">") +
                                   message.toHtmlEscaped().replace(u'\'', QLatin1String("&#39;"))),
             qPrintable(reply.text()));
    // A refusal writes nothing.
    QCOMPARE(f.data->bookings().count(), before);
    QFile file(f.data->dataPath(QLatin1String(DataSet::BookingsFile)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), resbook);
    // No round was added, since nothing was booked.
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
}

void TestWebPages::eighteenHolesOffersTheGroupAgain()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const QString token = browser->get(QStringLiteral("/days")).token();
    // The booking asks for eighteen holes, so a second form comes back filled in with the same
    // group.
    QCOMPARE(browser
                 ->post(QStringLiteral("/book"), {{"token", token},
                                                  {"date", Tuesday},
                                                  {"time", "08:00"},
                                                  {"players", "3"},
                                                  {"carts", "2"},
                                                  {"p2", "BROWN"},
                                                  {"p3", "GREEN"},
                                                  {"eighteen", "1"}})
                 .status,
             303);
    // The 10:15 form is pre-filled with the group's 3 players and BROWN.
    const QString second = browser->get(QStringLiteral("/book?date=2024-03-05&time=10:15")).text();
    QVERIFY(second.contains(QLatin1String("<option value=\"3\" selected>3</option>")));
    QVERIFY(second.contains(QLatin1String("name=\"p2\" maxlength=\"15\" autocomplete=\"off\" value=\"BROWN\"")));
    QVERIFY(second.contains(QLatin1String("<option value=\"0\" selected>0</option>"))); // no carts the second time
}

void TestWebPages::cancelAsksFirstAndUndoesTheCounts()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const QString token = browser->get(QStringLiteral("/days")).token();
    QCOMPARE(browser
                 ->post(QStringLiteral("/book"),
                        {{"token", token}, {"date", Tuesday}, {"time", "11:00"}, {"players", "2"}, {"carts", "1"}})
                 .status,
             303);
    const QString mine = browser->get(QStringLiteral("/mine")).text();
    // Booking number 1 is the first record in the file.
    QVERIFY(mine.contains(QStringLiteral("<a href=\"/cancel?booking=1\">Cancel…</a>")));
    const WebClient::Reply question = browser->get(QStringLiteral("/cancel?booking=1"));
    QVERIFY(question.text().contains(QLatin1String("Cancel your tee time on Tuesday, Mar 05, 2024 at 11:00")));
    // The GET only shows the question; the cancellation happens on the POST.
    QVERIFY(!f.booking(1).isCancelled()); // asking changes nothing
    const WebClient::Reply done =
        browser->post(QStringLiteral("/cancel"), {{"token", question.token()}, {"booking", "1"}});
    QCOMPARE(done.status, 303);
    QCOMPARE(done.header("Location"), QByteArray("/mine"));
    // Byte 41 of the record now holds C, and the record stays in the file.
    QCOMPARE(f.recordBytes(DataSet::BookingsFile, BookingRecord::Length, 1).mid(41, 1), QByteArray("C"));
    QCOMPARE(f.member(BookingFixture::Smith).Rounds, 0);
    f.data->reloadSettings();
    // The player and cart counters drop back to zero.
    QCOMPARE(f.data->settings().MenPlayers[2], 0);
    QCOMPARE(f.data->settings().MonthCarts[2], 0);
    // The cancellation counter is 2, matching the two players of the cancelled booking.
    QCOMPARE(f.data->settings().MonthCancellations[2], 2);
    const QString after = browser->get(QStringLiteral("/mine")).text();
    QVERIFY(after.contains(QLatin1String("Cancelled: Tuesday, Mar 05, 2024 at 11:00.")));
    QVERIFY(after.contains(QLatin1String("You have no coming tee times.")));
    // Cancelled twice: there is nothing left to cancel.
    QCOMPARE(browser->post(QStringLiteral("/cancel"), {{"token", question.token()}, {"booking", "1"}}).status, 404);
}

void TestWebPages::cancellingAnotherMembersBookingIsForbidden()
{
    WebFixture f;
    const int jones = f.addBooking(BookingFixture::Tuesday, QStringLiteral("08:00"), 4, BookingFixture::Jones);
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    // The cancel page answers 404 for another member's booking, as if it did not exist; only the
    // POST below gives the explicit 403.
    QCOMPARE(browser->get(QStringLiteral("/cancel?booking=%1").arg(jones)).status, 404);
    const QString token = browser->get(QStringLiteral("/days")).token();
    const WebClient::Reply reply =
        browser->post(QStringLiteral("/cancel"), {{"token", token}, {"booking", QString::number(jones)}});
    QCOMPARE(reply.status, 403);
    QVERIFY(reply.text().contains(QLatin1String("Cannot cancel other member&#39;s tee-time!")));
    QVERIFY(!f.booking(jones).isCancelled());
}

void TestWebPages::changePin_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    // A new PIN must be 4 to 12 digits and typed the same twice.
    QTest::newRow("changed") << WebFixture::SmithPin << "97531"
                             << "97531"
                             << "Your PIN was changed.";
    QTest::newRow("wrong current") << "1111"
                                   << "97531"
                                   << "97531"
                                   << "The current PIN is not right.";
    QTest::newRow("too short") << WebFixture::SmithPin << "975"
                               << "975"
                               << "The new PIN must be 4 to 12 digits.";
    QTest::newRow("letters") << WebFixture::SmithPin << "97a31"
                             << "97a31"
                             << "The new PIN must be 4 to 12 digits.";
    QTest::newRow("differ") << WebFixture::SmithPin << "97531"
                            << "97532"
                            << "The two new PINs differ.";
}

void TestWebPages::changePin()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const WebClient::Reply form = browser->get(QStringLiteral("/pin"));
    WebClient::Reply reply = browser->post(
        QStringLiteral("/pin"), {{"token", form.token()}, {"current", current}, {"new", fresh}, {"repeat", repeat}});
    // On success the server redirects, and the message appears on the page that follows.
    if (reply.status == 303)
        reply = browser->get(QString::fromLatin1(reply.header("Location")));
    QVERIFY2(reply.text().contains(message), qPrintable(reply.text()));
    const bool changed = message == QLatin1String("Your PIN was changed.");
    // Exactly one PIN works afterwards: the new one if it was changed, otherwise the old one.
    QCOMPARE(f.pins().verify(BookingFixture::Smith, fresh), changed);
    QCOMPARE(f.pins().verify(BookingFixture::Smith, QLatin1String(WebFixture::SmithPin)), !changed);
}

void TestWebPages::pinFileIsPrivateAndHashed()
{
    WebFixture f;
    const QString path = f.data->dataPath(QLatin1String(WebPinStore::FileName));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // 0600 means only the owner can read or write the PIN file.
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The file ends with a newline, so the split leaves an empty last element after the two member
    // lines.
    QCOMPARE(lines.size(), 3); // two members and the end
    // Each line is the member number followed by an argon2id hash, never the PIN itself.
    QVERIFY(lines[0].startsWith("101 $argon2id$"));
    QVERIFY(lines[1].startsWith("102 $argon2id$"));
    QVERIFY(!lines[0].contains(WebFixture::SmithPin));
    // No leftover temporary .new file remains.
    QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
    // members.txt keeps its layout: one record per member, nothing added.
    QCOMPARE(QFileInfo(f.data->dataPath(QLatin1String(DataSet::MembersFile))).size(), 4 * MemberRecord::Length);
    // A generated PIN has 6 characters and passes the same check as one a member types.
    const QString pin = WebPinStore::randomPin();
    QCOMPARE(pin.size(), 6);
    QVERIFY(WebPinStore::acceptable(pin));
}

void TestWebPages::logHasOneLinePerRequestWithoutSecrets()
{
    WebFixture f;
    auto browser = f.signedIn(BookingFixture::Smith, WebFixture::SmithPin);
    const WebClient::Reply days = browser->get(QStringLiteral("/days"));
    browser->get(QStringLiteral("/book?date=2024-03-05&time=09:00"));
    browser->send("DELETE", QStringLiteral("/days"), QByteArray());
    const QList<QByteArray> lines = f.logText().split('\n');
    // Four requests were made (the sign-in inside signedIn, /days, /book and DELETE), plus the
    // empty element after the final newline.
    QCOMPARE(lines.size(), 5);
    // Each line is a UTC timestamp with milliseconds, the method, the path, the status and the
    // duration in milliseconds with one decimal.
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z [A-Z]+ /\\S* \\d{3} \\d+\\.\\dms$"));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(shape.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
    QVERIFY(lines[0].contains(" POST /signin 303 "));
    QVERIFY(lines[2].contains(" GET /book 200 ")); // the query is left out
    QVERIFY(lines[3].contains(" DELETE /days 405 "));
    const QByteArray log = f.logText();
    // Neither the PIN, the session value (the cookie after its 17-character name) nor the form
    // token appears in the log.
    QVERIFY(!log.contains(WebFixture::SmithPin));
    QVERIFY(!log.contains(browser->cookie().mid(17)));
    QVERIFY(!log.contains(days.token().toLatin1()));
}

QTEST_GUILESS_MAIN(TestWebPages)
#include "tst_webpages.moc"
