/*
 * Converts between QString and single-byte text one unit per byte. decodeByte and encodeChar are
 * inverse per character: bytes outside 0x80..0x9F, and the table's 0 slots, map to the same code
 * point, while the table supplies the characters for the rest. decode and encode apply them across
 * whole texts. encode sizes its buffer to the text length and trims it to the count that
 * encodeInto reports.
 */
#include "store/ansicodec.h"

#include <array>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, which decode as themselves.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t decodeByte(unsigned char b)
{
    // Every byte yields exactly one UTF-16 unit, so decode's output has exactly length characters.
    if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
        return kHighControls[b - 0x80];
    return b;
}

char encodeChar(char16_t c)
{
    // Below 0x80 and in 0xA0..0xFF a code point is its own byte; only then is the table searched.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    // This branch admits exactly the five bytes that decode as themselves, so they survive a round
    // trip.
    if (c >= 0x80 && c <= 0x9F && kHighControls[c - 0x80] == 0)
        return static_cast<char>(c);
    // Any other character, a CJK ideograph for example, is stored as '?'.
    return '?';
}
} // namespace

QString AnsiCodec::decode(const char* bytes, int length)
{
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data(); // once: indexing the string would check for sharing at every byte
    for (int i = 0; i < length; ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray AnsiCodec::encode(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // encodeInto writes at most one byte per UTF-16 unit, and fewer when surrogate pairs collapse,
    // so the buffer is only ever shortened.
    bytes.truncate(encodeInto(text, bytes.data()));
    return bytes;
}

qsizetype AnsiCodec::encodeInto(QStringView text, char* out)
{
    const QChar* in = text.data();
    const qsizetype size = text.size();
    qsizetype used = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = in[i];
        // The high surrogate goes on to encodeChar and gives '?'; a lone surrogate of either kind
        // also gives '?'.
        if (c.isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        out[used++] = encodeChar(c.unicode());
    }
    return used;
}
