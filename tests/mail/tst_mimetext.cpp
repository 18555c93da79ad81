// The encodings of the message text, byte for byte: quoted-printable bodies, encoded-word headers
// and quoted display names.

#include "mail/mimetext.h"

#include <QTest>

// Each private slot pairs a _data table of input and expected bytes with a test that runs every
// row through one MimeText function and compares the result byte for byte.
class TestMimeText : public QObject
{
    Q_OBJECT
private slots:
    void quotedPrintable_data();
    void quotedPrintable();
    void headerText_data();
    void headerText();
    void displayName_data();
    void displayName();
};

void TestMimeText::quotedPrintable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
    // Text that needs no escaping comes back unchanged, the markup included.
    QTest::newRow("plain ASCII stays") << "<p>Tee times</p>" << QByteArray("<p>Tee times</p>");
    // The equals sign is the escape character itself, so it must be written as its own code.
    QTest::newRow("equals sign") << "a=\"b\"" << QByteArray("a=3D\"b\"");
    // Each byte of the UTF-8 form is escaped on its own: é is two bytes, and the euro sign and the
    // arrow are three each.
    QTest::newRow("UTF-8 bytes") << QString::fromUtf8("Café €5 →") << QByteArray("Caf=C3=A9 =E2=82=AC5 =E2=86=92");
    // A lone LF becomes CRLF, and neither kind of break is escaped.
    QTest::newRow("line breaks stay hard") << "a\r\nb\nc" << QByteArray("a\r\nb\r\nc");
    // A blank or tab just before a line break or at the end of the text is encoded, so it survives
    // if trailing whitespace is stripped.
    QTest::newRow("blank and tab before a line break") << "a \r\nb\t" << QByteArray("a=20\r\nb=09");
    // 75 characters plus the soft-break "=" make a line of 76, which is the most allowed.
    QTest::newRow("77 characters: soft break after 75")
        << QString(77, u'x') << QByteArray(75, 'x') + "=\r\n" + QByteArray(2, 'x');
    // A line of exactly 76 characters needs no soft break, because no "=" has to follow it.
    QTest::newRow("76 characters fit one line") << QString(76, u'x') << QByteArray(76, 'x');
    // 74 characters plus the six of "=C3=A9" would reach 80, so the break comes before the whole é
    // rather than inside it.
    QTest::newRow("a code is never cut") << QString(74, u'x') + QString::fromUtf8("é")
                                         << QByteArray(74, 'x') + "=\r\n=C3=A9";
    QTest::newRow("control characters") << QStringLiteral("a\x01") << QByteArray("a=01");
}

void TestMimeText::quotedPrintable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(MimeText::quotedPrintable(text), encoded);
}

// Rows cover plain ASCII, empty text, non-ASCII text, ASCII that could be taken for an encoded
// word, and splitting into several words.
void TestMimeText::headerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("ASCII stays") << "Spring opening" << QByteArray("Spring opening");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("accents") << QString::fromUtf8("Résumé – saison")
                             << QByteArray("=?UTF-8?B?UsOpc3Vtw6kg4oCTIHNhaXNvbg==?=");
    // Pure ASCII is still encoded when it begins like an encoded word, so a reader cannot mistake
    // it for one.
    QTest::newRow("looks encoded") << "=?x?" << QByteArray("=?UTF-8?B?PT94Pw==?=");
    // 45 bytes to a word; the 46th starts the next, on a folded line.
    QTest::newRow("folded into words") << QString(15, QChar(0x20ac)) + u'A'
                                       << "=?UTF-8?B?" + QString(15, QChar(0x20ac)).toUtf8().toBase64() +
                                              "?=\r\n =?UTF-8?B?QQ==?=";
    // 44 bytes plus the two of é would make 46, over the 45-byte limit, so é starts the second
    // word.
    QTest::newRow("a character is never cut")
        << QString(44, u'a') + QString::fromUtf8("é")
        << "=?UTF-8?B?" + QByteArray(44, 'a').toBase64() + "?=\r\n =?UTF-8?B?w6k=?=";
}

void TestMimeText::headerText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(MimeText::headerText(text), encoded);
}

void TestMimeText::displayName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoded");
    // An ASCII name is always put in double quotes.
    QTest::newRow("plain") << "Pine Hills Golf Club" << QByteArray("\"Pine Hills Golf Club\"");
    // Inside the quotes, a double quote is escaped with a backslash.
    QTest::newRow("quotes") << "Pine \"Valley\" GC" << QByteArray("\"Pine \\\"Valley\\\" GC\"");
    QTest::newRow("backslash") << "A\\B" << QByteArray("\"A\\\\B\"");
    // A non-ASCII name becomes an encoded word with no surrounding quotes.
    QTest::newRow("accent") << QString::fromUtf8("Golf de l'Étang")
                            << QByteArray("=?UTF-8?B?R29sZiBkZSBsJ8OJdGFuZw==?=");
}

void TestMimeText::displayName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, encoded);
    QCOMPARE(MimeText::displayName(name), encoded);
}

QTEST_GUILESS_MAIN(TestMimeText)
#include "tst_mimetext.moc"
