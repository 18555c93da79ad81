/*
 * Keeps an index in step with its record file. open and close reset the index, and rebuildIndex
 * reads every key afresh. refresh compares the file's generation and record count with what was
 * indexed, then either rebuilds or indexes only the new tail.
 */
#include "store/indexedrecordfile.h"

#include "store/keyreader.h"

#include <algorithm>

int IndexedRecordFile::open(const QString& path)
{
    clearIndex();
    // The count is reset before opening, so a failed open leaves an empty index that the next
    // refresh fills from record 1.
    m_indexedCount = 0;
    return m_file.open(path, m_recordLength);
}

void IndexedRecordFile::close()
{
    m_file.close();
    clearIndex();
    m_indexedCount = 0;
}

void IndexedRecordFile::indexRecords(int first, int last)
{
    forEachRecordKey(m_file, first, last, m_keyLength, [this](int number, const char* bytes) {
        indexRecord(number, bytes);
        // The walk stops early on a short read, so the count holds the last record actually
        // indexed and the next refresh resumes from the one after it.
        m_indexedCount = number;
        return true;
    });
}

void IndexedRecordFile::rebuildIndex()
{
    clearIndex();
    m_indexedCount = 0;
    // The generation is taken before reading, so the index is tied to the file whose records it
    // holds.
    m_indexedGeneration = m_file.generation();
    indexRecords(1, std::min(count(), RecordFile::MaxRecords));
    sortIndex();
}

void IndexedRecordFile::refresh()
{
    if (!m_file.isOpen())
        return;
    if (m_file.isReplaced())
        m_file.reopen();
    // Opened anew, here or while the file's lock was taken: the numbers now mean other records.
    if (m_file.generation() != m_indexedGeneration) {
        rebuildIndex();
        return;
    }
    const int now = std::min(count(), RecordFile::MaxRecords);
    // A file with fewer records than were indexed has been shrunk elsewhere, so the old numbers
    // can no longer be trusted.
    if (now < m_indexedCount) {
        rebuildIndex();
    } else if (now > m_indexedCount) {
        // With 100 records indexed and 104 now in the file, only records 101 to 104 are read
        // before sortAppended places them.
        indexRecords(m_indexedCount + 1, now);
        sortAppended();
    }
}

int IndexedRecordFile::appendRecord(const QByteArray& bytes, int* recordNumber)
{
    // The lock is held across both refresh and append, so no other workstation can append between
    // the catch-up and the new record.
    RecordFile::Lock guard(m_file);
    refresh();
    return m_file.append(bytes, recordNumber);
}

void IndexedRecordFile::noteIndexed(int recordNumber)
{
    // Taking the maximum means that noting an older record never moves the count back.
    m_indexedCount = std::max(m_indexedCount, recordNumber);
}
