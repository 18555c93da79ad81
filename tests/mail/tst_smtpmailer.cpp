// The mail sender's pure parts: Base64 lines, file names, the MIME header, attachment parts and the
// attachment queue.

#include "mail/smtpmailer.h"
#include "support/fixedclock.h"

#include <QTemporaryDir>
#include <QTest>

// Exercises the static helpers of SmtpMailer on small files written into a temporary folder, and
// one sender instance for the attachment rules; the fixed clock is only needed to construct that
// sender.
class TestSmtpMailer : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before every test function, so a temporary folder that could not be created
    // fails each test up front rather than letting writeFile quietly return empty paths.
    void init();

    void base64LinesMatchReference_data();
    void base64LinesMatchReference();
    void base64ByHand_data();
    void base64ByHand();
    void base64OfMissingFileIsOnlyLineBreak();
    void filename_data();
    void filename();
    void mimeHeader();
    void encodeFile();
    void addAttachmentRefusals();

private:
    // Returns the full path of the written file, or an empty string if it could not be opened; the
    // QFile closes on return, so the bytes are on disk before the encoder reads them.
    QString writeFile(const QString& name, const QByteArray& bytes);

    // One folder serves the whole object; data rows reuse the same file names, and the Truncate
    // flag in writeFile makes each row overwrite the previous contents.
    QTemporaryDir m_folder;
    FixedClock m_clock{QDate(2024, 3, 5)};
};

void TestSmtpMailer::init()
{
    QVERIFY(m_folder.isValid());
}

QString TestSmtpMailer::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return file.fileName();
}

// Worked sizes: 51 bytes make 17 four-character groups, so 68 characters. 54 bytes make 18 groups,
// so 17 fill line one and one group of 4 starts line two. 1024 bytes are 20 full lines (1020
// bytes) plus 4 bytes, which give two groups of 8 characters on a 21st line. 5102 = 100 × 51 + 2
// stays on 100 lines ending in 72 characters. 5103 = 100 × 51 + 3 needs a 101st line of 4.
void TestSmtpMailer::base64LinesMatchReference_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lastLength");
    // 51 bytes fill one 68-character line; a trailing one or two bytes join the last line.
    QTest::newRow("one byte") << 1 << 1 << 4;
    QTest::newRow("two bytes") << 2 << 1 << 4;
    QTest::newRow("three bytes") << 3 << 1 << 4;
    QTest::newRow("one full line") << 51 << 1 << 68;
    QTest::newRow("full line and one byte") << 52 << 1 << 72;
    QTest::newRow("full line and two bytes") << 53 << 1 << 72;
    QTest::newRow("full line and a group") << 54 << 2 << 4;
    QTest::newRow("two full lines") << 102 << 2 << 68;
    QTest::newRow("binary kilobyte") << 1024 << 21 << 8;
    QTest::newRow("many lines, two left over") << 5102 << 100 << 72;
    QTest::newRow("many lines, one group over") << 5103 << 101 << 4;
}

void TestSmtpMailer::base64LinesMatchReference()
{
    QFETCH(int, size);
    QFETCH(int, lines);
    QFETCH(int, lastLength);
    QByteArray bytes;
    // 37 is odd, so the step is coprime to 256 and any 256 consecutive indices give every byte
    // value once; the larger rows therefore cover the whole byte range.
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    const QString encoded = SmtpMailer::encodeBase64(writeFile(QStringLiteral("data.bin"), bytes));

    QVERIFY(encoded.startsWith(QLatin1String("\r\n")));
    QVERIFY(encoded.endsWith(QLatin1String("\r\n")));
    // The leading CRLF is dropped first; because the text also ends in CRLF, split leaves an empty
    // final element, which the next line removes and checks.
    QStringList split = encoded.mid(2).split(QStringLiteral("\r\n"));
    QCOMPARE(split.takeLast(), QString());
    QCOMPARE(split.size(), lines);
    for (int i = 0; i + 1 < split.size(); ++i)
        QCOMPARE(split[i].size(), 68);
    QCOMPARE(split.last().size(), lastLength);
    // The joined lines must equal Qt's own Base64 of the data, so the encoder may only insert line
    // breaks and never alter, pad or drop characters.
    QCOMPARE(split.join(QString()).toLatin1(), bytes.toBase64());
}

void TestSmtpMailer::base64ByHand_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoded");
    // The rows pair each QUFB group with three 'A' bytes, so seventeen groups are exactly the one
    // full 68-character line that 51 bytes produce.
    const QString seventeenGroups = QStringLiteral("QUFB").repeated(17);
    QTest::newRow("Man") << QByteArray("Man") << "\r\nTWFu\r\n";
    QTest::newRow("one byte padded") << QByteArray("M") << "\r\nTQ==\r\n";
    QTest::newRow("51 bytes") << QByteArray(51, 'A') << "\r\n" + seventeenGroups + "\r\n";
    // 53 bytes leave two over after 51, which encode as one padded group appended to the full
    // line: 68 + 4 = 72.
    QTest::newRow("53 bytes: last line 72") << QByteArray(53, 'A') << "\r\n" + seventeenGroups + "QUE=\r\n";
    QTest::newRow("54 bytes: a new line") << QByteArray(54, 'A') << "\r\n" + seventeenGroups + "\r\nQUFB\r\n";
    // An empty file yields only the leading line break, with no second CRLF after an empty line.
    QTest::newRow("empty file") << QByteArray() << "\r\n";
}

void TestSmtpMailer::base64ByHand()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoded);
    QCOMPARE(SmtpMailer::encodeBase64(writeFile(QStringLiteral("hand.bin"), bytes)), encoded);
}

void TestSmtpMailer::base64OfMissingFileIsOnlyLineBreak()
{
    // A file that does not exist gives the same result as an empty file rather than an error
    // value.
    QCOMPARE(SmtpMailer::encodeBase64(m_folder.filePath(QStringLiteral("absent.bin"))), QStringLiteral("\r\n"));
}

void TestSmtpMailer::filename_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("omit");
    QTest::addColumn<QString>("name");
    // The name is taken after the last backslash or slash. With omit set, it is cut at the last
    // dot of that name only, so a dot in a folder (the dir.v2 row) or a name without a dot is left
    // whole.
    QTest::newRow("backslash path") << "C:\\Club\\letters\\spring.htm" << false << "spring.htm";
    QTest::newRow("backslash path, no extension") << "C:\\Club\\letters\\spring.htm" << true << "spring";
    QTest::newRow("slash path, last dot") << "/home/club/logo.final.png" << true << "logo.final";
    QTest::newRow("dotted folder, plain name") << "C:\\dir.v2\\noext" << true << "noext";
    QTest::newRow("no folder") << "plan.txt" << false << "plan.txt";
    QTest::newRow("no folder, no dot") << "README" << true << "README";
}

void TestSmtpMailer::filename()
{
    QFETCH(QString, path);
    QFETCH(bool, omit);
    QFETCH(QString, name);
    QCOMPARE(SmtpMailer::fileName(path, omit), name);
}

void TestSmtpMailer::mimeHeader()
{
    // The boundary is used twice: quoted as a Content-Type parameter, and prefixed with two dashes
    // as the delimiter that opens the HTML part.
    QCOMPARE(SmtpMailer::mimeHeader(QStringLiteral("NextMimePart")),
             QStringLiteral("MIME-Version: 1.0\r\n"
                            "Content-Type: multipart/related; boundary=\"NextMimePart\"; type=\"text/html\"\r\n"
                            "\r\n"
                            "Text displayed only to non-MIME-compliant mailers\r\n"
                            "--NextMimePart\r\n"
                            "Content-Type: text/html; charset=utf-8\r\n"
                            "Content-Transfer-Encoding: quoted-printable\r\n"));
}

void TestSmtpMailer::encodeFile()
{
    const QString path = writeFile(QStringLiteral("card.gif"), QByteArray("GIF89a"));
    // The part opens with a blank line and the boundary, uses the file's bare name for both name
    // and filename, and wraps the ID in angle brackets. The Base64 body follows the header's own
    // CRLF, with the encoder's leading CRLF forming the blank separator line. Six bytes give two
    // full groups, so eight characters.
    QCOMPARE(SmtpMailer::encodeFile(path, QStringLiteral("logo"), QStringLiteral("B")),
             QStringLiteral("\r\n--B\r\n"
                            "Content-Type: application/octet-stream; name=\"card.gif\"\r\n"
                            "Content-ID: <logo>\r\n"
                            "Content-Transfer-Encoding: base64\r\n"
                            "Content-Disposition: attachment; filename=\"card.gif\"\r\n"
                            "\r\n"
                            "R0lGODlh\r\n"));
}

void TestSmtpMailer::addAttachmentRefusals()
{
    // Each attachment is keyed by its ID, or by its path when the ID is empty, and a key may be
    // taken only once; missing files and folders are refused before any key is checked.
    SmtpMailer sender(m_folder.path(), m_clock);
    const QString first = writeFile(QStringLiteral("first.txt"), "1");
    const QString second = writeFile(QStringLiteral("second.txt"), "2");

    QVERIFY(!sender.addAttachment(m_folder.filePath(QStringLiteral("absent.txt")), QStringLiteral("x")));
    QVERIFY(!sender.addAttachment(m_folder.path(), QStringLiteral("folder")));
    QVERIFY(sender.addAttachment(first, QStringLiteral("id1")));
    // Refused although it is a different file, because id1 is already taken by the first file.
    QVERIFY(!sender.addAttachment(second, QStringLiteral("id1")));
    // Without an ID the file itself is the key.
    QVERIFY(sender.addAttachment(first, QString()));
    QVERIFY(!sender.addAttachment(first, QString()));
    QVERIFY(sender.addAttachment(second, QString()));
    // Refused because, with no ID, the path itself was already used as the key, so an ID equal to
    // that path collides; a fresh ID for the same file on the next line is accepted.
    QVERIFY(!sender.addAttachment(second, second));
    QVERIFY(sender.addAttachment(second, QStringLiteral("id2")));
}

QTEST_MAIN(TestSmtpMailer)
#include "tst_smtpmailer.moc"
