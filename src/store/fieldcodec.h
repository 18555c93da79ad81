#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// Field descriptors: where a field lies in a record. Each record type lists its fields once, with
// their offsets, in a visitor that both the decoder and the encoder walk.
struct StringField
{
    int offset;
    int length;
};
struct IntegerField
{
    int offset;
};
struct LongField
{
    int offset;
};
struct SingleField
{
    int offset;
};
// k elements of one type, element 0 first, each directly behind the one before.
template <typename Element> struct ArrayField
{
    Element first;
    int count;
};

// The descriptor of element i of an array whose element 0 is f.
inline StringField shifted(StringField f, int i)
{
    return {f.offset + i * f.length, f.length};
}
inline IntegerField shifted(IntegerField f, int i)
{
    return {f.offset + i * 2};
}
inline LongField shifted(LongField f, int i)
{
    return {f.offset + i * 4};
}
inline SingleField shifted(SingleField f, int i)
{
    return {f.offset + i * 4};
}

// Little-endian reads and writes of the field types; strings are space-padded Windows-1252.
namespace FieldCodec {
qint16 readInteger(const QByteArray& record, int offset);
qint32 readLong(const QByteArray& record, int offset);
float readSingle(const QByteArray& record, int offset);
QString readString(const QByteArray& record, int offset, int length);
void writeInteger(QByteArray& record, int offset, qint16 value);
void writeLong(QByteArray& record, int offset, qint32 value);
void writeSingle(QByteArray& record, int offset, float value);
// Cuts the text to length characters or pads it with spaces.
void writeString(QByteArray& record, int offset, int length, const QString& text);
} // namespace FieldCodec

// Reads every visited field out of a record image.
class FieldDecoder
{
public:
    explicit FieldDecoder(const QByteArray& record)
        : m_record(record)
    {
    }
    void operator()(QString& value, StringField f) const
    {
        value = FieldCodec::readString(m_record, f.offset, f.length);
    }
    void operator()(qint16& value, IntegerField f) const { value = FieldCodec::readInteger(m_record, f.offset); }
    void operator()(qint32& value, LongField f) const { value = FieldCodec::readLong(m_record, f.offset); }
    void operator()(float& value, SingleField f) const { value = FieldCodec::readSingle(m_record, f.offset); }
    template <typename T, std::size_t N, typename Element>
    void operator()(std::array<T, N>& values, ArrayField<Element> f) const
    {
        for (int i = 0; i < f.count && i < int(N); ++i)
            (*this)(values[i], shifted(f.first, i));
    }

private:
    const QByteArray& m_record;
};

// Writes every visited field into a record image; bytes outside the fields stay as they were.
class FieldEncoder
{
public:
    explicit FieldEncoder(QByteArray& record)
        : m_record(record)
    {
    }
    void operator()(const QString& value, StringField f) const
    {
        FieldCodec::writeString(m_record, f.offset, f.length, value);
    }
    void operator()(qint16 value, IntegerField f) const { FieldCodec::writeInteger(m_record, f.offset, value); }
    void operator()(qint32 value, LongField f) const { FieldCodec::writeLong(m_record, f.offset, value); }
    void operator()(float value, SingleField f) const { FieldCodec::writeSingle(m_record, f.offset, value); }
    template <typename T, std::size_t N, typename Element>
    void operator()(const std::array<T, N>& values, ArrayField<Element> f) const
    {
        for (int i = 0; i < f.count && i < int(N); ++i)
            (*this)(values[i], shifted(f.first, i));
    }

private:
    QByteArray& m_record;
};

// A record image of the given length filled with zero bytes, with spaces laid over the given string ranges.
QByteArray blankImage(int length, std::initializer_list<StringField> blankRanges);
