// Messages delivered to a real SMTP server (Python's aiosmtpd on 127.0.0.1), read back by Python's
// email parser.

#include "mail/smtpmailer.h"
#include "smtprecorder.h"
#include "support/fixedclock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Sends each message through the real server and checks what the server's recorder saw, both the
// envelope and the parsed message, so the checks cover what a mail reader would really get.
class TestSmtpDelivery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void deliversToThreeRecipients();
    void lineWithLoneDotArrivesWhole();
    void subjectLineBreakAddsNoHeader();
    void attachmentArrivesDecodable();
    void unicodeAndLongLinesArriveExactly_data();
    void unicodeAndLongLinesArriveExactly();
    void refusedRecipientsAreListedAndTheOthersServed();

private:
    // Sends through the server; the message it recorded.
    QJsonObject send(SmtpMailer& sender, const QString& to, const QString& subject, const QString& body,
                     const QString& fromName = QStringLiteral("Pine Hills Golf Club"));
    // Headers are stored as [name, value] pairs. The first pair with this name wins, and an empty
    // string comes back when the name is missing.
    static QString header(const QJsonObject& message, const QString& name);
    // Keeps the order and any repeated names, so a test can prove that no extra header was added.
    static QStringList headerNames(const QJsonObject& message);

    // Holds the server's recordings and attachment files for the whole run, and is passed to every
    // sender as its working folder.
    QTemporaryDir m_folder;
    // A fixed date makes the Date header predictable.
    FixedClock m_clock{QDate(2024, 4, 12)};
    // Started once for all tests, so its list of recorded messages keeps growing from test to
    // test.
    SmtpRecorder m_server;
};

void TestSmtpDelivery::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The server's start call returns an error text, and an empty text means it started. The run
    // stops here otherwise, because no test can send.
    const QString failure = m_server.start(m_folder.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSmtpDelivery::cleanupTestCase()
{
    m_server.stop();
}

QJsonObject TestSmtpDelivery::send(SmtpMailer& sender, const QString& to, const QString& subject, const QString& body,
                                   const QString& fromName)
{
    // The port is read from the running recorder on every call, because it is only known once the
    // server has started.
    sender.setPort(m_server.port());
    // The count is taken before sending because the list holds messages from earlier tests as
    // well.
    const qsizetype before = m_server.messages().size();
    if (!sender.sendEmail(QStringLiteral("127.0.0.1"), fromName, QStringLiteral("club@pine.org"), to, subject, body))
        return {};
    const QList<QJsonObject> messages = m_server.messages();
    // The result counts only when exactly one new message arrived. Otherwise the empty object
    // makes the caller's isEmpty check fail.
    return messages.size() == before + 1 ? messages.last() : QJsonObject();
}

QString TestSmtpDelivery::header(const QJsonObject& message, const QString& name)
{
    for (const QJsonValue& pair : message.value(QLatin1String("headers")).toArray()) {
        if (pair.toArray().at(0).toString() == name)
            return pair.toArray().at(1).toString();
    }
    return QString();
}

QStringList TestSmtpDelivery::headerNames(const QJsonObject& message)
{
    QStringList names;
    for (const QJsonValue& pair : message.value(QLatin1String("headers")).toArray())
        names << pair.toArray().at(0).toString();
    return names;
}

// Checks the envelope, the MIME structure and the headers of one message sent to several
// addresses.
void TestSmtpDelivery::deliversToThreeRecipients()
{
    SmtpMailer sender(m_folder.path(), m_clock);
    const QString body = QStringLiteral("<html><body>\r\n<p>The course opens on <b>Monday</b>.</p>\r\n</body></html>");
    const QJsonObject message =
        send(sender, QStringLiteral("a@x.org,b@x.org;c@x.org,"), QStringLiteral("Spring opening"), body);
    QVERIFY(!message.isEmpty());

    // The HELO name is the part of the sender's address after the @.
    QCOMPARE(message.value(QLatin1String("helo")).toString(), QStringLiteral("pine.org"));
    QCOMPARE(message.value(QLatin1String("mail_from")).toString(), QStringLiteral("club@pine.org"));
    QCOMPARE(message.value(QLatin1String("rcpt")).toArray(),
             QJsonArray({QStringLiteral("TO: <a@x.org>"), QStringLiteral("TO: <b@x.org;c@x.org>")}));

    QCOMPARE(message.value(QLatin1String("content_type")).toString(), QStringLiteral("multipart/related"));
    QCOMPARE(message.value(QLatin1String("type_param")).toString(), QStringLiteral("text/html"));
    QCOMPARE(message.value(QLatin1String("boundary")).toString(), QStringLiteral("NextMimePart"));
    // An empty list of defects means Python parsed the message without finding any fault in its
    // structure.
    QCOMPARE(message.value(QLatin1String("defects")).toArray(), QJsonArray());
    const QJsonArray parts = message.value(QLatin1String("parts")).toArray();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.at(0).toObject().value(QLatin1String("content_type")).toString(), QStringLiteral("text/html"));
    // The part ends with the line break that ends the body's last line.
    QCOMPARE(parts.at(0).toObject().value(QLatin1String("payload")).toString(), body + QStringLiteral("\r\n"));

    QCOMPARE(header(message, QStringLiteral("Subject")), QStringLiteral("Spring opening"));
    QCOMPARE(header(message, QStringLiteral("From")), QStringLiteral("\"Pine Hills Golf Club\" <club@pine.org>"));
    // The recipients stay in the envelope; the header names the empty group.
    QCOMPARE(header(message, QStringLiteral("To")), QStringLiteral("undisclosed-recipients:;"));
    // One group, named, without addresses. (Built by append: a braced array of one array is read by
    // some compilers as a copy of the inner array.)
    QJsonArray groups;
    groups.append(QJsonArray{QStringLiteral("undisclosed-recipients"), QJsonArray()});
    QCOMPARE(message.value(QLatin1String("to_groups")).toArray(), groups);
    // "Fri, 12 Apr 2024 " is exactly 17 characters, so only the weekday and date taken from the
    // fixed clock are compared, not the time or the offset.
    QCOMPARE(header(message, QStringLiteral("Date")).left(17), QStringLiteral("Fri, 12 Apr 2024 "));
}

void TestSmtpDelivery::lineWithLoneDotArrivesWhole()
{
    SmtpMailer sender(m_folder.path(), m_clock);
    // The lone dot would end the DATA block if sent as it is. It arriving whole shows the sender
    // doubled it and the server removed the extra dot again.
    const QString body = QStringLiteral("<p>First part</p>\r\n.\r\n<p>After the dot</p>\r\n.. two dots");
    const QJsonObject message = send(sender, QStringLiteral("a@x.org"), QStringLiteral("Dots"), body);
    QVERIFY(!message.isEmpty());
    const QJsonArray parts = message.value(QLatin1String("parts")).toArray();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.at(0).toObject().value(QLatin1String("payload")).toString(), body + QStringLiteral("\r\n"));
}

// A CRLF in the subject must not start a new header line.
void TestSmtpDelivery::subjectLineBreakAddsNoHeader()
{
    SmtpMailer sender(m_folder.path(), m_clock);
    const QJsonObject message = send(sender, QStringLiteral("a@x.org"), QStringLiteral("Notice\r\nBcc: evil@x.org"),
                                     QStringLiteral("<p>x</p>"));
    QVERIFY(!message.isEmpty());
    // The exact list and order of headers proves that no Bcc header was added.
    QCOMPARE(headerNames(message), QStringList({"From", "Date", "To", "Subject", "MIME-Version", "Content-Type"}));
    // The line break is removed and the two halves are joined inside the Subject.
    QCOMPARE(header(message, QStringLiteral("Subject")), QStringLiteral("NoticeBcc: evil@x.org"));
    // The text in the subject never becomes an envelope recipient either.
    QCOMPARE(message.value(QLatin1String("rcpt")).toArray(), QJsonArray({QStringLiteral("TO: <a@x.org>")}));
}

// Writes a binary file, attaches it, and checks that the bytes decoded by the server match the
// ones written.
void TestSmtpDelivery::attachmentArrivesDecodable()
{
    QByteArray bytes;
    // Byte values 0 to 255 repeated until 700 bytes, so every byte value, zeros included, appears
    // at least twice.
    for (int i = 0; i < 700; ++i)
        bytes.append(char(i % 256));
    QFile file(m_folder.filePath(QStringLiteral("scorecard.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    SmtpMailer sender(m_folder.path(), m_clock);
    // The second argument becomes the part's Content-ID, which comes back with angle brackets.
    QVERIFY(sender.addAttachment(file.fileName(), QStringLiteral("card1")));
    const QJsonObject message =
        send(sender, QStringLiteral("a@x.org"), QStringLiteral("Card"), QStringLiteral("<p>x</p>"));
    QVERIFY(!message.isEmpty());
    const QJsonArray parts = message.value(QLatin1String("parts")).toArray();
    QCOMPARE(parts.size(), 2);
    const QJsonObject attachment = parts.at(1).toObject();
    QCOMPARE(attachment.value(QLatin1String("content_type")).toString(), QStringLiteral("application/octet-stream"));
    QCOMPARE(attachment.value(QLatin1String("filename")).toString(), QStringLiteral("scorecard.bin"));
    QCOMPARE(attachment.value(QLatin1String("content_id")).toString(), QStringLiteral("<card1>"));
    // The recorder returns the decoded attachment as base64 text in the JSON, so it is decoded
    // again here before comparing.
    QCOMPARE(QByteArray::fromBase64(attachment.value(QLatin1String("decoded")).toString().toLatin1()), bytes);
}

// Each row tests one risk: non-ASCII in every field, quoting of the display name, text that looks
// encoded, characters outside the Basic Multilingual Plane, and whitespace or dots at line ends.
void TestSmtpDelivery::unicodeAndLongLinesArriveExactly_data()
{
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // "Ré " is three characters, so 500 of them make a 1500-character line, longer than the 998
    // limit. The sender must split it with soft breaks.
    const QString longLine = QString::fromUtf8("Ré ").repeated(500);
    QTest::newRow("accents, euro, arrow and a line of 1500 characters")
        << QString::fromUtf8("Golf de l'Étang") << QString::fromUtf8("Résumé – saison")
        << QString::fromUtf8("<p>Café €5 → arrow</p>\r\n") + longLine + QStringLiteral("\r\n<p>end</p>");
    QTest::newRow("quotes and backslash in the club's name")
        << QStringLiteral("Pine \"Valley\" GC \\ West") << QStringLiteral("Plain subject")
        << QStringLiteral("<p>x</p>");
    QTest::newRow("text that reads like an encoded word")
        << QStringLiteral("=?UTF-8?B?QQ==?=") << QStringLiteral("=?UTF-8?B?QQ==?= stays") << QStringLiteral("a=b");
    // Each 🏌 takes two UTF-16 units in a QString and four bytes in UTF-8, so neither a split of
    // the encoded subject nor a split of the body may fall inside one.
    QTest::newRow("long subject, astral character")
        << QString::fromUtf8("Club ⛳") << QString::fromUtf8("Tee times 🏌 ").repeated(40)
        << QString::fromUtf8("🏌").repeated(400);
    // Covers a trailing blank and a trailing tab, a line that is only a dot, and a line that
    // starts with two dots.
    QTest::newRow("blanks at line ends and a lone dot")
        << QStringLiteral("Club") << QStringLiteral("Dots") << QStringLiteral("trailing \r\n.\r\ntab\t\r\n..x");
}

// Read back by Python's email package as a mail program of today reads it: every character as sent,
// no line of the message longer than mail allows.
void TestSmtpDelivery::unicodeAndLongLinesArriveExactly()
{
    QFETCH(QString, fromName);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    SmtpMailer sender(m_folder.path(), m_clock);
    const QJsonObject message = send(sender, QStringLiteral("a@x.org"), subject, body, fromName);
    QVERIFY(!message.isEmpty());
    QCOMPARE(message.value(QLatin1String("defects")).toArray(), QJsonArray());
    QCOMPARE(message.value(QLatin1String("subject")).toString(), subject);
    QCOMPARE(message.value(QLatin1String("from_name")).toString(), fromName);
    QCOMPARE(message.value(QLatin1String("from_address")).toString(), QStringLiteral("club@pine.org"));
    // The text as sent, ending with the line break of the body's last line.
    QCOMPARE(message.value(QLatin1String("texts")).toArray(), QJsonArray({body + QStringLiteral("\r\n")}));
    // 998 characters, not counting CRLF, is the longest line mail allows.
    QVERIFY(message.value(QLatin1String("longest_line")).toInt() <= 998);
}

// One refused address no longer loses the whole mailing: the others get it, and the end says how
// many were accepted and which were refused.
void TestSmtpDelivery::refusedRecipientsAreListedAndTheOthersServed()
{
    // The recorder refuses the two addresses whose names start with "refused" and accepts the
    // others.
    SmtpMailer sender(m_folder.path(), m_clock);
    QSignalSpy spy(&sender, &SmtpMailer::statusUpdate);
    // The trailing comma adds no recipient, so four are offered and two accepted.
    const QJsonObject message = send(sender, QStringLiteral("a@x.org,refused1@x.org,c@x.org,refused2@x.org,"),
                                     QStringLiteral("Draw"), QStringLiteral("<p>x</p>"));
    QVERIFY(!message.isEmpty());
    QCOMPARE(message.value(QLatin1String("rcpt")).toArray(),
             QJsonArray({QStringLiteral("TO: <a@x.org>"), QStringLiteral("TO: <c@x.org>")}));
    QVERIFY(!spy.isEmpty());
    // The final status counts all offered recipients, accepted or not, and lists the refused ones
    // in the order they were given.
    QCOMPARE(spy.last().at(0).toString(),
             QStringLiteral("Mail Sent to 2 of 4 recipients. Refused: refused1@x.org, refused2@x.org"));
    // A partial delivery still ends as Progress, not Failure, because the message did go out.
    QCOMPARE(spy.last().at(1).value<SmtpMailer::Event>(), SmtpMailer::Event::Progress);
}

QTEST_MAIN(TestSmtpDelivery)
#include "tst_smtpdelivery.moc"
