/*
 * Finds, reads and writes rtimes records through one RecordFile and decodes them with
 * RestrictionRecord. A lookup by date scans raw blocks and compares only the four date bytes.
 * Reads and date lookups first reopen the file if the path now names another file. Writes and
 * appends rely on the lock that RecordFile takes.
 */
#include "store/restrictionstore.h"

#include "store/blockreader.h"

#include <QtEndian>

void RestrictionStore::followReplacement()
{
    if (m_file.isReplaced())
        m_file.reopen();
}

int RestrictionStore::findByDate(qint32 dateCode, RestrictionRecord* out)
{
    // Zero and negative codes are never looked up, so the zero date of a blank record matches
    // nothing.
    if (dateCode <= 0)
        return 0;
    followReplacement();
    int found = 0;
    QByteArray bytes;
    const int last = std::min(count(), RecordFile::MaxRecords);
    // Block reads: the scan touches no more than the records before the first match.
    forEachRecord(m_file, 1, last, [&](int number, const char* record) {
        if (qFromLittleEndian<qint32>(record + RestrictionRecord::EventDateOffset) != dateCode)
            return true;
        found = number;
        bytes = QByteArray(record, RestrictionRecord::Length);
        // Returning false ends the scan at the first record of the date.
        return false;
    });
    if (found && out)
        *out = RestrictionRecord::decode(bytes);
    return found;
}

bool RestrictionStore::read(int recordNumber, RestrictionRecord& out)
{
    followReplacement();
    QByteArray bytes;
    if (!m_file.read(recordNumber, bytes))
        return false;
    out = RestrictionRecord::decode(bytes);
    return true;
}

int RestrictionStore::write(int recordNumber, const RestrictionRecord& record)
{
    return m_file.write(recordNumber, record.encode());
}

int RestrictionStore::append(const RestrictionRecord& record, int* recordNumber)
{
    return m_file.append(record.encode(), recordNumber);
}

int RestrictionStore::cartsOfDate(qint32 dateCode)
{
    RestrictionRecord record;
    return findByDate(dateCode, &record) ? record.totalCarts() : 0;
}
