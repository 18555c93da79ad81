#include "mail/mimetext.h"

#include <QList>

namespace {
// Encoded lines stay within the 76 characters mail allows, soft line break included.
constexpr int QuotedLineLength = 76;
// UTF-8 bytes per encoded word: 45 bytes make 60 Base64 characters, 72 with "=?UTF-8?B?" and "?=".
constexpr int WordBytes = 45;
// Longer plain headers are sent as encoded words, which fold.
constexpr int PlainHeaderLength = 900;

const char Hex[] = "0123456789ABCDEF";

bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QByteArray escaped(unsigned char byte)
{
    return QByteArray(1, '=') + Hex[byte >> 4] + Hex[byte & 0x0f];
}

// One line of the text, without its line break, cut into encoded lines joined by soft breaks.
QByteArray quotedLine(const QByteArray& line)
{
    QByteArray encoded;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        // A blank at the end of a line would be lost on the way, so it is written as a code.
        const bool plain = (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
        const QByteArray piece = plain ? QByteArray(1, char(byte)) : escaped(byte);
        // Room for the soft break "=" unless this piece ends the line.
        const qsizetype room = QuotedLineLength - (last ? 0 : 1);
        if (encoded.size() - lineStart + piece.size() > room) {
            encoded += "=\r\n";
            lineStart = encoded.size();
        }
        encoded += piece;
    }
    return encoded;
}

// The text cut into pieces of at most WordBytes of UTF-8, never inside a character.
QList<QByteArray> wordPieces(const QString& text)
{
    QList<QByteArray> pieces;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        if (piece.size() + character.size() > WordBytes) {
            pieces << piece;
            piece.clear();
        }
        piece += character;
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

// Encoded words joined by a folding line break.
QByteArray encodedWords(const QString& text)
{
    QByteArray words;
    for (const QByteArray& piece : wordPieces(text)) {
        if (!words.isEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + piece.toBase64() + "?=";
    }
    return words;
}
} // namespace

QByteArray MimeText::quotedPrintable(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QList<QByteArray> lines = normalised.toUtf8().split('\n');
    QByteArray encoded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            encoded += "\r\n";
        encoded += quotedLine(lines[i]);
    }
    return encoded;
}

QByteArray MimeText::headerText(const QString& text)
{
    // Text that reads like an encoded word must be encoded itself, or a reader would decode it.
    if (isPrintableAscii(text) && text.size() <= PlainHeaderLength && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    return encodedWords(text);
}

QByteArray MimeText::displayName(const QString& name)
{
    if (!isPrintableAscii(name) || name.contains(QLatin1String("=?")))
        return encodedWords(name);
    QByteArray quoted = "\"";
    for (const QChar c : name) {
        if (c == u'"' || c == u'\\')
            quoted += '\\';
        quoted += char(c.unicode());
    }
    return quoted + '"';
}
