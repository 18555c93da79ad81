/*
 * Reads and writes the little-endian integer, long, single and string fields of a record image at
 * given byte offsets, and builds blank images of a record. Strings go through the Windows-1252
 * codec, and integers through Qt's endian helpers. The FieldDecoder and FieldEncoder visitors call
 * these functions. Nothing here checks bounds, so each offset plus its field's size must lie
 * inside the record.
 */
#include "store/fieldcodec.h"

#include "store/ansicodec.h"

#include <QtEndian>

#include <cstring>

qint16 FieldCodec::readInteger(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint16>(record.constData() + offset);
}

qint32 FieldCodec::readLong(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

float FieldCodec::readSingle(const QByteArray& record, int offset)
{
    // The stored bits are copied into the float unchanged through memcpy, so the value read back
    // is the exact one that writeSingle stored.
    const quint32 bits = qFromLittleEndian<quint32>(record.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString FieldCodec::readString(const QByteArray& record, int offset, int length)
{
    return AnsiCodec::decode(record.constData() + offset, length);
}

void FieldCodec::writeInteger(QByteArray& record, int offset, qint16 value)
{
    qToLittleEndian<qint16>(value, record.data() + offset);
}

void FieldCodec::writeLong(QByteArray& record, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, record.data() + offset);
}

void FieldCodec::writeSingle(QByteArray& record, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint32>(bits, record.data() + offset);
}

void FieldCodec::writeString(QByteArray& record, int offset, int length, const QString& text)
{
    // Encoded in place: no string of its own for every field written.
    char* field = record.data() + offset;
    // The text is first cut to length characters, and used is the count of bytes encodeInto
    // reports it laid down.
    const qsizetype used = AnsiCodec::encodeInto(QStringView(text).left(length), field);
    // The rest of the field is filled with spaces: "Ann" in a field of 10 becomes 3 bytes followed
    // by 7 spaces.
    std::memset(field + used, ' ', length - used);
}

// Bytes outside every listed range stay zero, which is the blank value of the numeric fields.
QByteArray blankImage(int length, std::initializer_list<StringField> blankRanges)
{
    QByteArray image(length, '\0');
    for (const StringField& range : blankRanges)
        std::memset(image.data() + range.offset, ' ', range.length);
    return image;
}
