/*
 * Keeps one per-day cart counter in record 1. addCart reads it, resets it on a new day and
 * rewrites it, all under the file lock.
 */
#include "store/cartstore.h"

CartRecord CartStore::readRecord()
{
    QByteArray bytes;
    return m_file.read(1, bytes) ? CartRecord::decode(bytes) : CartRecord{};
}

int CartStore::addCart(qint32 todayCode)
{
    RecordFile::Lock guard(m_file);
    CartRecord record = readRecord();
    if (record.CartDate < todayCode) {
        record.CartDate = todayCode;
        record.AddedCarts = 0;
    }
    // Capped at 32767, the most the 2-byte field holds.
    record.AddedCarts = qint16(std::min<int>(record.AddedCarts + 1, 32767));
    return m_file.write(1, record.encode());
}

int CartStore::cartsAdded(qint32 dateCode)
{
    const CartRecord record = readRecord();
    return record.CartDate == dateCode ? record.AddedCarts : 0;
}
