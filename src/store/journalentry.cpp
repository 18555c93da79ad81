/*
 * Encodes and checks the bytes of one journal entry. encode writes the payload, then wraps it in
 * the magic, a length and a 64-bit FNV-1a hash. decode accepts an entry only if all of these hold:
 * its size matches the stated length exactly, the hash matches, every image parses within bounds
 * with a known file and a record number in range, and the payload is used up to its last byte.
 * leading cuts the bytes left over from earlier, longer entries off a journal file, so decode sees
 * one entry alone.
 */
#include "store/journalentry.h"

#include <QtEndian>

#include <limits>

namespace {
constexpr char Magic[] = "LSJ1";
constexpr int MagicLength = 4;
// The header is the magic followed by the u32 payload length.
constexpr int HeaderLength = MagicLength + 4;
constexpr int HashLength = 8;

// A 64-bit FNV-1a hash: each byte is XORed in and then multiplied by the FNV prime.
quint64 fnv1a(const char* data, qsizetype size)
{
    quint64 hash = 14695981039346656037ULL;
    for (qsizetype i = 0; i < size; ++i) {
        hash ^= quint8(data[i]);
        hash *= 1099511628211ULL;
    }
    return hash;
}

template <typename T> void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Reads from a payload, refusing to run past its end.
class PayloadReader
{
public:
    PayloadReader(const char* data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    template <typename T> bool get(T& value)
    {
        // Comparing the bytes that remain, rather than adding to m_at, keeps the bound check from
        // overflowing.
        if (m_size - m_at < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(m_data + m_at);
        m_at += sizeof(T);
        return true;
    }

    bool bytes(qsizetype n, QByteArray& out)
    {
        // A negative count is refused outright, so it can never move the read position backwards.
        if (n < 0 || m_size - m_at < n)
            return false;
        out = QByteArray(m_data + m_at, n);
        m_at += n;
        return true;
    }

    bool atEnd() const { return m_at == m_size; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

// Valid numbers run from Members to Settings without a gap, so a new file placed after Settings
// has to move the upper bound.
bool knownFile(quint8 file)
{
    return file >= quint8(JournalFile::Members) && file <= quint8(JournalFile::Settings);
}
} // namespace

QByteArray JournalEntry::encode(const std::vector<JournalImage>& images)
{
    QByteArray payload;
    put<quint32>(payload, quint32(images.size()));
    for (const JournalImage& image : images) {
        const QByteArray path = image.path.toUtf8();
        put<quint8>(payload, quint8(image.file));
        put<quint8>(payload, image.existed ? 1 : 0);
        put<quint16>(payload, quint16(path.size()));
        payload.append(path);
        put<quint32>(payload, quint32(image.recordNumber));
        // A single length, taken from the after image, covers both images, so before and after
        // must be the same size for decode to read them back.
        put<quint32>(payload, quint32(image.after.size()));
        payload.append(image.before);
        payload.append(image.after);
    }
    // The length and the hash cover only the payload, never the magic or the length field itself.
    QByteArray entry(Magic, MagicLength);
    put<quint32>(entry, quint32(payload.size()));
    entry.append(payload);
    put<quint64>(entry, fnv1a(payload.constData(), payload.size()));
    return entry;
}

QByteArray JournalEntry::leading(const QByteArray& journal)
{
    // An entry too short to hold a header is returned whole, and decode then refuses it.
    if (journal.size() < HeaderLength)
        return journal;
    const qint64 length =
        HeaderLength + qint64(qFromLittleEndian<quint32>(journal.constData() + MagicLength)) + HashLength;
    // When the header claims more bytes than exist, the whole journal is returned, and its size
    // then fails decode's length check.
    return length <= journal.size() ? journal.left(length) : journal;
}

std::optional<std::vector<JournalImage>> JournalEntry::decode(const QByteArray& bytes)
{
    if (bytes.size() < HeaderLength + HashLength || !bytes.startsWith(QByteArray(Magic, MagicLength)))
        return std::nullopt;
    const quint32 payloadLength = qFromLittleEndian<quint32>(bytes.constData() + MagicLength);
    // The size must match exactly: a truncated entry or one with trailing bytes is refused here,
    // before the hash is computed.
    if (qsizetype(payloadLength) != bytes.size() - HeaderLength - HashLength)
        return std::nullopt;
    const char* payload = bytes.constData() + HeaderLength;
    // The hash is stored directly after the payload, so it is read from payload + payloadLength.
    if (qFromLittleEndian<quint64>(payload + payloadLength) != fnv1a(payload, payloadLength))
        return std::nullopt;

    PayloadReader reader(payload, payloadLength);
    quint32 count = 0;
    if (!reader.get(count))
        return std::nullopt;
    std::vector<JournalImage> images;
    for (quint32 i = 0; i < count; ++i) {
        JournalImage image;
        quint8 file = 0, existed = 0;
        quint16 pathLength = 0;
        quint32 recordNumber = 0, recordLength = 0;
        QByteArray path;
        // The first failed step ends the chain. It also refuses an unknown file number, and a
        // record number of 0 or one beyond qint32's range.
        if (!reader.get(file) || !knownFile(file) || !reader.get(existed) || !reader.get(pathLength) ||
            !reader.bytes(pathLength, path) || !reader.get(recordNumber) || !reader.get(recordLength) ||
            recordNumber < 1 || recordNumber > quint32(std::numeric_limits<qint32>::max()) ||
            !reader.bytes(recordLength, image.before) || !reader.bytes(recordLength, image.after))
            return std::nullopt;
        image.file = JournalFile(file);
        image.existed = existed != 0;
        image.path = QString::fromUtf8(path);
        image.recordNumber = qint32(recordNumber);
        images.push_back(std::move(image));
    }
    // Bytes left after the last image mean the entry does not match its own count, so it is
    // refused.
    if (!reader.atEnd())
        return std::nullopt;
    return images;
}
