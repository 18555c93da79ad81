#include "store/bookingstore.h"

#include "store/blockreader.h"
#include "store/indexsort.h"

#include <QtEndian>

#include <algorithm>

int BookingStore::open(const QString& path)
{
    m_dayIndex.clear();
    m_indexedCount = 0;
    return m_file.open(path, BookingRecord::Length);
}

void BookingStore::close()
{
    m_file.close();
    m_dayIndex.clear();
    m_indexedCount = 0;
}

bool BookingStore::read(int recordNumber, BookingRecord& out)
{
    // A file replaced by a purge or a restore elsewhere is followed first: a read, compare and rewrite
    // under the file's lock then meets the file now in use, never the one left behind.
    if (m_file.isReplaced())
        refresh();
    QByteArray bytes;
    if (!m_file.read(recordNumber, bytes))
        return false;
    out = BookingRecord::decode(bytes);
    return true;
}

BookingRecord BookingStore::readOrBlank(int recordNumber)
{
    BookingRecord record = BookingRecord::blank();
    read(recordNumber, record);
    return record;
}

int BookingStore::rewrite(int recordNumber, const BookingRecord& record)
{
    return m_file.write(recordNumber, record.encode());
}

int BookingStore::add(const BookingRecord& record, int* recordNumber)
{
    RecordFile::Lock guard(m_file);
    refresh();
    int number = 0;
    const int error = m_file.append(record.encode(), &number);
    if (error)
        return error;
    m_dayIndex.push_back({qint16(number), record.DateCode});
    m_indexedCount = number;
    sortIndex();
    if (recordNumber)
        *recordNumber = number;
    return error;
}

int BookingStore::cancel(int recordNumber)
{
    BookingRecord record;
    if (!read(recordNumber, record))
        return 0;
    record.Status = QStringLiteral("C");
    return rewrite(recordNumber, record);
}

void BookingStore::indexRecords(int first, int last)
{
    m_dayIndex.reserve(last);
    forEachRecord(m_file, first, last, [this](int number, const char* bytes) {
        m_dayIndex.push_back({qint16(number), qFromLittleEndian<qint32>(bytes + BookingRecord::DateCodeOffset)});
        m_indexedCount = number;
        return true;
    });
}

void BookingStore::sortIndex()
{
    indexSort(m_dayIndex, [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode > b.DateCode; });
}

void BookingStore::buildDayIndex()
{
    m_dayIndex.clear();
    m_indexedCount = 0;
    indexRecords(1, std::min(count(), RecordFile::MaxRecords));
    sortIndex();
}

void BookingStore::refresh()
{
    if (!m_file.isOpen())
        return;
    if (m_file.isReplaced()) {
        m_file.reopen();
        buildDayIndex();
        return;
    }
    const int now = std::min(count(), RecordFile::MaxRecords);
    if (now < m_indexedCount) {
        buildDayIndex();
    } else if (now > m_indexedCount) {
        indexRecords(m_indexedCount + 1, now);
        sortIndex();
    }
}

std::vector<int> BookingStore::ofDate(qint32 dateCode)
{
    refresh();
    const auto [first, last] =
        std::equal_range(m_dayIndex.begin(), m_dayIndex.end(), DayIndexEntry{0, dateCode},
                         [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode < b.DateCode; });
    std::vector<int> numbers;
    numbers.reserve(last - first);
    for (auto it = first; it != last; ++it)
        numbers.push_back(it->RecordNumber);
    return numbers;
}
