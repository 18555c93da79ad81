// The SMTP dialogue of the mail sender against scripted servers: the exact bytes it sends, how it
// splits recipients, and how it fails on silence, wrong reply codes and a second send.

#include "mail/smtpmailer.h"
#include "scriptedsmtpserver.h"
#include "support/fixedclock.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Every test connects over loopback to a ScriptedSmtpServer's port.
const QString Server = QStringLiteral("127.0.0.1");

// Turns each statusUpdate emission into one "text|failure" or "text|progress" string, so a test
// can compare the whole sequence, kind included, as one QStringList.
QStringList statuses(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& event : spy) {
        // The second signal argument carries the event kind. Anything other than Failure counts as
        // progress.
        const bool failure = event.at(1).value<SmtpMailer::Event>() == SmtpMailer::Event::Failure;
        texts << event.at(0).toString() + (failure ? QStringLiteral("|failure") : QStringLiteral("|progress"));
    }
    return texts;
}
} // namespace

// Drives SmtpMailer against a scripted server that records each command and the DATA bytes, and
// checks the exact dialogue, how input is cleaned up, timeouts, stops and reuse.
class TestSmtpDialogue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sendsTheWholeDialogueAndMessage();
    void recipientsSplit_data();
    void recipientsSplit();
    void heloDomain_data();
    void heloDomain();
    void missingArgumentRefusesAtOnce_data();
    void missingArgumentRefusesAtOnce();
    void silentServerTimesOut();
    void refusedConnectionTimesOut();
    void wrongGreetingStopsAfterLimit();
    void everyRecipientRefusedSendsNothing();
    void stopBeforeTheMessageQuitsAndSendsNothing_data();
    void stopBeforeTheMessageQuitsAndSendsNothing();
    void replyCutAcrossArrivalsIsGathered_data();
    void replyCutAcrossArrivalsIsGathered();
    void signInWithoutAKnownMechanismSendsNothing_data();
    void signInWithoutAKnownMechanismSendsNothing();
    void secondSendWhileRunningIsInternalError();
    void destroyedWhileWaitingReturnsFalse();
    void lineWithLoneDotIsDoubled();
    void lineBreaksCannotAddHeaders();
    void dateLineIsEnglishWithOffset_data();
    void dateLineIsEnglishWithOffset();
    void emptySubjectKeepsItsLine();
    void omitHeaderSendsBareBody();
    void sessionLogHoldsWhatWasSent();
    void attachmentQueueEmptiesAfterSend();

private:
    SmtpMailer* newSender(ScriptedSmtpServer& server);

    QTemporaryDir m_folder;
    // The +3600 s offset shows up as "+0100" in the Date line of the full-dialogue test.
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::OffsetFromUTC, 3600)};
    // Owns the sender made by newSender, so cleanup destroys it after every test function.
    std::unique_ptr<SmtpMailer> m_sender;
};

// Resets the clock before each test because dateLineIsEnglishWithOffset changes it.
void TestSmtpDialogue::init()
{
    QVERIFY(m_folder.isValid());
    m_clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::OffsetFromUTC, 3600));
}

void TestSmtpDialogue::cleanup()
{
    m_sender.reset();
    // The date test sets a German default locale. Restoring C keeps it from affecting the tests
    // that run afterwards.
    QLocale::setDefault(QLocale::c());
}

// Makes a sender for the given server and replaces any earlier one. The fixed settings here are
// what the individual tests change.
SmtpMailer* TestSmtpDialogue::newSender(ScriptedSmtpServer& server)
{
    m_sender = std::make_unique<SmtpMailer>(m_folder.path(), m_clock);
    m_sender->setPort(server.port());
    // The timeout is in seconds: with it set to 1, silentServerTimesOut measures at least 1000 ms.
    m_sender->setResponseTimeout(5);
    // This limit is in milliseconds: with it set to 1500, wrongGreetingStopsAfterLimit measures at
    // least 1500 ms.
    m_sender->setWrongCodeLimit(5000);
    return m_sender.get();
}

// Compares every byte the client sent in one normal run, from HELO to quit, and the full list of
// statuses.
void TestSmtpDialogue::sendsTheWholeDialogueAndMessage()
{
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);

    QVERIFY(sender->sendEmail(Server, QStringLiteral("Pine Hills Golf Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org,b@x.org,"), QStringLiteral("Spring opening"),
                              QStringLiteral("<p>Tee times open Monday.</p>")));

    // The body is followed by CRLF, then a blank line, then the closing boundary. The Date uses
    // the fixed clock and its +0100 offset.
    const QByteArray message = "From: \"Pine Hills Golf Club\" <club@pine.org>\r\n"
                               "Date: Tue, 05 Mar 2024 09:07:03 +0100\r\n"
                               "To: undisclosed-recipients:;\r\n"
                               "Subject: Spring opening\r\n"
                               "MIME-Version: 1.0\r\n"
                               "Content-Type: multipart/related; boundary=\"NextMimePart\"; type=\"text/html\"\r\n"
                               "\r\n"
                               "Text displayed only to non-MIME-compliant mailers\r\n"
                               "--NextMimePart\r\n"
                               "Content-Type: text/html; charset=utf-8\r\n"
                               "Content-Transfer-Encoding: quoted-printable\r\n"
                               "\r\n"
                               "<p>Tee times open Monday.</p>\r\n"
                               "\r\n"
                               "--NextMimePart--\r\n";
    // Without sign-in the sender greets with HELO. The other commands go out in lower case exactly
    // as written, and "\r\n.\r\n" ends DATA.
    QCOMPARE(server.received, QByteArray("HELO pine.org\r\n"
                                         "mail from: <club@pine.org>\r\n"
                                         "RCPT TO: <a@x.org>\r\n"
                                         "RCPT TO: <b@x.org>\r\n"
                                         "data\r\n") +
                                  message +
                                  "\r\n.\r\n"
                                  "quit\r\n");
    QCOMPARE(statuses(spy), QStringList({"Connecting...|progress", "Connected|progress", "Sending message...|progress",
                                         "Disconnecting...|progress", "Mail Sent|progress"}));
    // The server may notice the closed connection only after sendEmail has returned, so this waits
    // for it instead of checking once.
    QTRY_VERIFY(server.clientClosed);
}

// Each row gives the recipient text and the RCPT commands it must produce, in order.
void TestSmtpDialogue::recipientsSplit_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("comma, trailing comma skipped")
        << "a@x.org,b@x.org," << QStringList{"RCPT TO: <a@x.org>", "RCPT TO: <b@x.org>"};
    QTest::newRow("semicolon") << "a@x.org;b@x.org" << QStringList{"RCPT TO: <a@x.org>", "RCPT TO: <b@x.org>"};
    // The semicolon is kept inside the address.
    QTest::newRow("both: only the comma splits")
        << "a@x.org,b@x.org;c@x.org" << QStringList{"RCPT TO: <a@x.org>", "RCPT TO: <b@x.org;c@x.org>"};
    QTest::newRow("blank pieces skipped, pieces trimmed")
        << " a@x.org , ,b@x.org" << QStringList{"RCPT TO: <a@x.org>", "RCPT TO: <b@x.org>"};
    QTest::newRow("one address") << "solo@x.org" << QStringList{"RCPT TO: <solo@x.org>"};
    // CR and LF are removed instead of splitting the text, so the injected text stays inside one
    // RCPT command.
    QTest::newRow("line break cannot add a command")
        << "a@x.org\r\nRCPT TO: <evil@x.org>" << QStringList{"RCPT TO: <a@x.orgRCPT TO: <evil@x.org>>"};
}

void TestSmtpDialogue::recipientsSplit()
{
    QFETCH(QString, recipients);
    QFETCH(QStringList, commands);
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"), recipients,
                              QStringLiteral("s"), QStringLiteral("b")));
    QCOMPARE(server.commandsOf(QStringLiteral("RCPT")), commands);
}

// The HELO name is taken from the sender's address.
void TestSmtpDialogue::heloDomain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("helo");
    QTest::newRow("after the @") << "club@pine.org"
                                 << "HELO pine.org";
    QTest::newRow("no @: the whole address") << "clubhouse"
                                             << "HELO clubhouse";
    // Only the first @ splits the address. Everything after it, later @ signs included, is used as
    // the name.
    QTest::newRow("after the first @") << "a@b@c.org"
                                       << "HELO b@c.org";
}

void TestSmtpDialogue::heloDomain()
{
    QFETCH(QString, from);
    QFETCH(QString, helo);
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), from, QStringLiteral("a@x.org"), QStringLiteral("s"),
                              QStringLiteral("b")));
    QCOMPARE(server.commands.value(0), helo);
}

// The number is the index of the argument cleared in the list below: server, name, address,
// recipients.
void TestSmtpDialogue::missingArgumentRefusesAtOnce_data()
{
    QTest::addColumn<int>("empty");
    QTest::newRow("server") << 0;
    QTest::newRow("sender name") << 1;
    QTest::newRow("sender address") << 2;
    QTest::newRow("recipients") << 3;
}

void TestSmtpDialogue::missingArgumentRefusesAtOnce()
{
    QFETCH(int, empty);
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QStringList arguments{Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"), QStringLiteral("a@x.org")};
    // The subject and body are empty in every row, so the refusal comes only from the cleared
    // argument.
    arguments[empty].clear();
    // Each of the four empty arguments gives the same status text.
    QVERIFY(!sender->sendEmail(arguments[0], arguments[1], arguments[2], arguments[3], QString(), QString()));
    QCOMPARE(statuses(spy), QStringList{"Missing Email Address|failure"});
    // Gives any connection attempt time to reach the server before checking that none came.
    QTest::qWait(50);
    QCOMPARE(server.connections, 0);
}

// The server accepts the connection but never greets.
void TestSmtpDialogue::silentServerTimesOut()
{
    ScriptedSmtpServer server;
    // An empty greeting makes the server stay silent.
    server.greeting.clear();
    SmtpMailer* sender = newSender(server);
    sender->setResponseTimeout(1);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // The run ends after the one-second timeout and well before four seconds, so the first wait is
    // not repeated.
    QVERIFY(clock.elapsed() >= 1000);
    QVERIFY(clock.elapsed() < 4000);
    QCOMPARE(statuses(spy), QStringList{"SMTP Timed Out|failure"});
    // No HELO goes out, because the sender waits for the greeting first.
    QVERIFY(server.received.isEmpty());
    QTRY_VERIFY(server.clientClosed);
}

// Gets a free port from a listener that is closed at the end of the block, so nothing listens on
// it any more.
void TestSmtpDialogue::refusedConnectionTimesOut()
{
    quint16 port = 0;
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    SmtpMailer sender(m_folder.path(), m_clock);
    sender.setPort(port);
    sender.setResponseTimeout(1);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    QVERIFY(!sender.sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // A refused connection is reported with the same text as a silent server.
    QCOMPARE(statuses(spy), QStringList{"SMTP Timed Out|failure"});
}

// A 554 greeting is a code the sender does not accept. It keeps waiting for the right code until
// the limit runs out.
void TestSmtpDialogue::wrongGreetingStopsAfterLimit()
{
    ScriptedSmtpServer server;
    server.greeting = "554 no service here\r\n";
    SmtpMailer* sender = newSender(server);
    sender->setWrongCodeLimit(1500);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    QVERIFY(clock.elapsed() >= 1500);
    // The status text is compared exactly as the sender emits it.
    QCOMPARE(statuses(spy), QStringList{"Impromper SMTP Code|failure"});
    QTRY_VERIFY(server.clientClosed);
    // Without the right greeting no command is sent, not even HELO.
    QVERIFY(server.received.isEmpty());
}

// Every RCPT gets 550, so the sender quits without sending DATA.
void TestSmtpDialogue::everyRecipientRefusedSendsNothing()
{
    ScriptedSmtpServer server;
    server.replies.insert(QStringLiteral("RCPT"), "550 no such user\r\n");
    SmtpMailer* sender = newSender(server);
    // Lowered from the 5000 set by newSender.
    sender->setWrongCodeLimit(300);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org,b@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // Every recipient refused: nothing is sent, and the end says who was refused.
    QCOMPARE(statuses(spy), QStringList({"Connecting...|progress", "Connected|progress", "Sending message...|progress",
                                         "The mail server refused every recipient: a@x.org, b@x.org|failure"}));
    QTRY_VERIFY(server.clientClosed);
    QCOMPARE(server.commands, QStringList({"HELO pine.org", "mail from: <club@pine.org>", "RCPT TO: <a@x.org>",
                                           "RCPT TO: <b@x.org>", "quit"}));
    QVERIFY(server.data.isEmpty());
}

// An empty value means the server stays silent at the greeting. Otherwise it is the command whose
// reply is taken away.
void TestSmtpDialogue::stopBeforeTheMessageQuitsAndSendsNothing_data()
{
    // The step the server never answers; the stop comes while the sender waits there.
    QTest::addColumn<QString>("silentAt");
    QTest::addColumn<QStringList>("expectedStatuses");
    QTest::addColumn<QStringList>("expectedCommands");
    QTest::addColumn<int>("recipientsOffered");
    const QString stopped = QStringLiteral("Sending stopped. Nothing was sent.|failure");
    const QStringList started{"Connecting...|progress", "Connected|progress", "Sending message...|progress"};
    const QStringList envelope{"HELO pine.org", "mail from: <club@pine.org>", "RCPT TO: <a@x.org>"};
    // Stopped while waiting for the greeting: the only status is the stop, and quit is the only
    // command.
    QTest::newRow("greeting") << QString() << QStringList{stopped} << QStringList{"quit"} << 0;
    // Stopped while waiting for the first RCPT reply, so the second address is never offered.
    QTest::newRow("first recipient") << "RCPT" << started + QStringList{stopped} << envelope + QStringList{"quit"} << 1;
    // DATA gets no reply, so the stop comes after both recipients and before any message bytes.
    QTest::newRow("data command") << "DATA" << started + QStringList{stopped}
                                  << envelope + QStringList{"RCPT TO: <b@x.org>", "data", "quit"} << 2;
}

void TestSmtpDialogue::stopBeforeTheMessageQuitsAndSendsNothing()
{
    QFETCH(QString, silentAt);
    QFETCH(QStringList, expectedStatuses);
    QFETCH(QStringList, expectedCommands);
    QFETCH(int, recipientsOffered);
    ScriptedSmtpServer server;
    // A server left at its defaults, used only later to restore the normal greeting and replies on
    // the first server.
    const ScriptedSmtpServer answering;
    if (silentAt.isEmpty())
        server.greeting.clear();
    else
        server.replies.remove(silentAt);
    SmtpMailer* sender = newSender(server);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QSignalSpy offered(sender, &SmtpMailer::offeringRecipient);
    // The stop fires 300 ms into the blocking sendEmail call. That works only because the call
    // keeps processing events while it waits.
    QTimer::singleShot(300, sender, &SmtpMailer::stop);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org, ,b@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // Ending well under the five-second timeout shows the stop ended the wait.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(statuses(spy), expectedStatuses);
    // The empty piece between the commas is no recipient.
    QCOMPARE(offered.size(), recipientsOffered);
    // Each offeringRecipient emission carries the 1-based position and the total, which is 2 once
    // the blank piece is dropped.
    for (int i = 0; i < recipientsOffered; ++i)
        QCOMPARE(offered.at(i), QVariantList({i + 1, 2}));
    QTRY_VERIFY(server.clientClosed);
    QCOMPARE(server.commands, expectedCommands);
    QVERIFY(server.data.isEmpty());

    // Stopping when nothing runs changes nothing; the next send goes through.
    sender->stop();
    // Restores the normal greeting and replies on the same server, so the send that follows can
    // succeed.
    server.greeting = answering.greeting;
    server.replies = answering.replies;
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    QCOMPARE(statuses(spy).last(), QStringLiteral("Mail Sent|progress"));
}

// Each row gives the byte count after which the server splits a reply into two arrivals, and
// whether the sender signs in.
void TestSmtpDialogue::replyCutAcrossArrivalsIsGathered_data()
{
    QTest::addColumn<int>("cutAfter");
    QTest::addColumn<bool>("signIn");
    // 2 bytes in, the split falls inside the three-digit code.
    QTest::newRow("within the code") << 2 << false;
    // 4 bytes in, the code and its separator arrive before the rest of the line.
    QTest::newRow("after the code") << 4 << false;
    // "250-fake.test\r\n250 AU" + "TH PLAIN\r\n": cut within the last line of several.
    QTest::newRow("within the last line of several") << 21 << true;
}

void TestSmtpDialogue::replyCutAcrossArrivalsIsGathered()
{
    QFETCH(int, cutAfter);
    QFETCH(bool, signIn);
    ScriptedSmtpServer server;
    server.cutAfter = cutAfter;
    // The EHLO and AUTH replies are used only when the sender signs in. Without sign-in it sends
    // HELO.
    server.replies.insert(QStringLiteral("EHLO"), "250-fake.test\r\n250 AUTH PLAIN\r\n");
    server.replies.insert(QStringLiteral("AUTH"), "235 welcome\r\n");
    SmtpMailer* sender = newSender(server);
    if (signIn)
        sender->setSignIn(QStringLiteral("club"), QStringLiteral("secret"));
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")),
             qPrintable(statuses(spy).join(u' ')));
    QCOMPARE(statuses(spy).last(), QStringLiteral("Mail Sent|progress"));
    // Each reply was read whole as soon as its rest came, never waited out as a wrong code.
    QVERIFY(clock.elapsed() < 4000);
    // Only the signed-in row sends AUTH, and it sends it exactly once.
    QCOMPARE(server.commandsOf(QStringLiteral("AUTH")).size(), signIn ? 1 : 0);
}

// Each row is an EHLO reply that offers neither PLAIN nor LOGIN.
void TestSmtpDialogue::signInWithoutAKnownMechanismSendsNothing_data()
{
    QTest::addColumn<QByteArray>("ehloReply");
    QTest::newRow("no AUTH") << QByteArray("250-fake.test\r\n250 8BITMIME\r\n");
    QTest::newRow("other mechanisms") << QByteArray("250-fake.test\r\n250-AUTH CRAM-MD5 XOAUTH2\r\n250 HELP\r\n");
}

void TestSmtpDialogue::signInWithoutAKnownMechanismSendsNothing()
{
    QFETCH(QByteArray, ehloReply);
    ScriptedSmtpServer server;
    server.replies.insert(QStringLiteral("EHLO"), ehloReply);
    SmtpMailer* sender = newSender(server);
    sender->setSignIn(QStringLiteral("club"), QStringLiteral("secret"));
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // The sign-in check fails right after the EHLO reply, so no "Connected" status comes before
    // the failure.
    QCOMPARE(
        statuses(spy),
        QStringList(
            {"Connecting...|progress",
             "The mail server offers no sign-in this program can use (PLAIN or LOGIN). Nothing was sent.|failure"}));
    QTRY_VERIFY(server.clientClosed);
    // The password never left the program.
    QCOMPARE(server.commands, QStringList({"EHLO pine.org", "quit"}));
}

// The first send waits on a silent server. A timer starts a second send from inside that wait.
void TestSmtpDialogue::secondSendWhileRunningIsInternalError()
{
    ScriptedSmtpServer server;
    server.greeting.clear();
    SmtpMailer* sender = newSender(server);
    sender->setResponseTimeout(1);
    QSignalSpy spy(sender, &SmtpMailer::statusUpdate);
    // Starts as true so the check below proves the second call really returned false.
    bool secondResult = true;
    QTimer::singleShot(100, sender, [&] {
        secondResult = sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                                         QStringLiteral("b@x.org"), QStringLiteral("s"), QStringLiteral("b"));
    });
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    QVERIFY(!secondResult);
    // The second call fails at once with its own status, which includes the trailing space. The
    // first call then times out after its one second.
    QCOMPARE(statuses(spy), QStringList({"Internal Error |failure", "SMTP Timed Out|failure"}));
    // The second call never opened a connection.
    QCOMPARE(server.connections, 1);
}

// The sender is deleted by a timer while its own sendEmail call is still waiting for the greeting.
void TestSmtpDialogue::destroyedWhileWaitingReturnsFalse()
{
    ScriptedSmtpServer server;
    server.greeting.clear();
    // Created with new and not kept in m_sender, because the timer deletes it.
    auto* sender = new SmtpMailer(m_folder.path(), m_clock);
    sender->setPort(server.port());
    sender->setResponseTimeout(10);
    QTimer::singleShot(100, [sender] { delete sender; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // The call returns false soon after the deletion, long before the ten-second timeout.
    QVERIFY(clock.elapsed() < 5000);
    QTRY_VERIFY(server.clientClosed);
}

void TestSmtpDialogue::lineWithLoneDotIsDoubled()
{
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"),
                              QStringLiteral("<p>one</p>\r\n.\r\n.two\r\nthree.")));
    // Every line that starts with a dot gets a second dot. "three." keeps its single dot because
    // the dot is not at the start of the line.
    QVERIFY(server.data.contains("\r\n<p>one</p>\r\n..\r\n..two\r\nthree.\r\n"));
    // A single quit shows that the lone dot did not end DATA early.
    QCOMPARE(server.commandsOf(QStringLiteral("quit")).size(), 1);
}

void TestSmtpDialogue::lineBreaksCannotAddHeaders()
{
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club\r\nX-Evil: 1"), QStringLiteral("club@pine.org\n"),
                              QStringLiteral("a@x.org"), QStringLiteral("Notice\r\nBcc: evil@x.org"),
                              QStringLiteral("b")));
    // CR and LF are removed from the display name, so "X-Evil: 1" stays inside the quoted name.
    QVERIFY(server.data.startsWith("From: \"ClubX-Evil: 1\" <club@pine.org>\r\n"));
    QVERIFY(server.data.contains("\r\nSubject: NoticeBcc: evil@x.org\r\n"));
    QVERIFY(!server.data.contains("\r\nBcc:"));
    QVERIFY(!server.data.contains("\r\nX-Evil:"));
    // The LF after the sender's address is removed as well, both in MAIL FROM and in the From
    // header.
    QCOMPARE(server.commands.value(1), QStringLiteral("mail from: <club@pine.org>"));
}

// Each row gives a clock value and the exact Date header line it must produce.
void TestSmtpDialogue::dateLineIsEnglishWithOffset_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("line");
    // -5 × 3600 s is written as -0500.
    QTest::newRow("west of UTC") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::OffsetFromUTC, -5 * 3600)
                                 << QByteArray("Date: Sun, 31 Dec 2023 23:59:58 -0500\r\n");
    // 19800 s is five and a half hours, written as +0530.
    QTest::newRow("half hour") << QDateTime(QDate(2025, 7, 4), QTime(6, 0, 0), Qt::OffsetFromUTC, 19800)
                               << QByteArray("Date: Fri, 04 Jul 2025 06:00:00 +0530\r\n");
    // A UTC time is written with offset +0000.
    QTest::newRow("UTC") << QDateTime(QDate(2024, 2, 29), QTime(12, 30, 5), Qt::UTC)
                         << QByteArray("Date: Thu, 29 Feb 2024 12:30:05 +0000\r\n");
}

void TestSmtpDialogue::dateLineIsEnglishWithOffset()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, line);
    // Under a German default locale, English day and month names prove that the formatting does
    // not depend on the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_clock.set(now);
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // The leading CRLF makes sure the match is a whole header line.
    QVERIFY2(server.data.contains("\r\n" + line), server.data.constData());
}

void TestSmtpDialogue::emptySubjectKeepsItsLine()
{
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QString(), QStringLiteral("b")));
    // An empty subject still gets its Subject line, between To and MIME-Version.
    QVERIFY(server.data.contains("\r\nTo: undisclosed-recipients:;\r\nSubject: \r\nMIME-Version: 1.0\r\n"));
}

void TestSmtpDialogue::omitHeaderSendsBareBody()
{
    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    // With the header left out, DATA holds only the body, with no headers and no MIME parts.
    sender->setOmitHeader(true);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral(".hello")));
    // Dot-stuffing still applies, so ".hello" goes out as "..hello".
    QCOMPARE(server.data, QByteArray("..hello\r\n\r\n"));
}

void TestSmtpDialogue::sessionLogHoldsWhatWasSent()
{
    QFile stale(m_folder.filePath(QStringLiteral("session.txt")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The old file is longer than the new log will be, so leftover old text would show if the file
    // were not truncated.
    stale.write("an earlier session that is much longer than this one will be\r\n");
    stale.close();

    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    sender->setSaveSession(true);
    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));

    QFile log(m_folder.filePath(QStringLiteral("session.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log holds exactly the bytes the server received.
    QCOMPARE(log.readAll(), server.received);
    // The log is not readable by the group or by others.
    QCOMPARE(log.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// An attachment stays queued after a refused send and is cleared after a successful one.
void TestSmtpDialogue::attachmentQueueEmptiesAfterSend()
{
    QFile file(m_folder.filePath(QStringLiteral("plan.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Tee times");
    file.close();

    ScriptedSmtpServer server;
    SmtpMailer* sender = newSender(server);
    QVERIFY(sender->addAttachment(file.fileName(), QStringLiteral("plan1")));
    // The early refusal keeps the queue.
    QVERIFY(!sender->sendEmail(QString(), QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                               QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // Adding the same file and content ID again is refused while the first is still queued.
    QVERIFY(!sender->addAttachment(file.fileName(), QStringLiteral("plan1")));

    QVERIFY(sender->sendEmail(Server, QStringLiteral("Club"), QStringLiteral("club@pine.org"),
                              QStringLiteral("a@x.org"), QStringLiteral("s"), QStringLiteral("b")));
    // The attachment part follows the HTML body: the file's nine bytes in base64, then the closing
    // boundary.
    QVERIFY2(server.data.endsWith("\r\nb\r\n"
                                  "\r\n--NextMimePart\r\n"
                                  "Content-Type: application/octet-stream; name=\"plan.txt\"\r\n"
                                  "Content-ID: <plan1>\r\n"
                                  "Content-Transfer-Encoding: base64\r\n"
                                  "Content-Disposition: attachment; filename=\"plan.txt\"\r\n"
                                  "\r\n"
                                  "VGVlIHRpbWVz\r\n"
                                  "\r\n--NextMimePart--\r\n"
                                  "\r\n"),
             server.data.constData());
    // The same attachment can be added again only because the successful send emptied the queue.
    QVERIFY(sender->addAttachment(file.fileName(), QStringLiteral("plan1")));
}

QTEST_MAIN(TestSmtpDialogue)
#include "tst_smtpdialogue.moc"
