#include "store/bookingstore.h"

#include "store/indexsort.h"

#include <QtEndian>

#include <algorithm>

bool BookingStore::read(int recordNumber, BookingRecord& out)
{
    // A file replaced by a purge or a restore elsewhere is followed first: a read, compare and rewrite
    // under the file's lock then meets the file now in use, never the one left behind.
    if (m_file.isReplaced())
        refresh();
    return readRecord(recordNumber, out);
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
    int number = 0;
    const int error = appendRecord(record.encode(), &number);
    if (error)
        return error;
    m_dayIndex.push_back({qint16(number), record.DateCode});
    noteIndexed(number);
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

void BookingStore::indexRecord(int recordNumber, const char* bytes)
{
    m_dayIndex.push_back({qint16(recordNumber), qFromLittleEndian<qint32>(bytes + BookingRecord::DateCodeOffset)});
}

void BookingStore::sortIndex()
{
    indexSort(m_dayIndex, [](const DayIndexEntry& a, const DayIndexEntry& b) { return a.DateCode > b.DateCode; });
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
